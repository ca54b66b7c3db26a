// A TCP server on 127.0.0.1 that answers with whatever bytes a test hands it,
// for the faults a well-behaved HTTP server never makes: resets, stalls in
// the middle of a body, a slow drip, broken status lines, endless headers.
// One connection at a time; every wait is bounded and ends when the server
// is destroyed.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace engine::testing_support {

class RawServer {
 public:
  class Connection {
   public:
    explicit Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
    /// Sends all of `bytes` (false once the peer has gone).
    bool send(const std::string& bytes);
    /// Sleeps up to `millis`, less when the server is being destroyed;
    /// false when it is.
    bool pause(int millis);
    /// Closes with a TCP reset instead of an orderly end.
    void reset();

   private:
    int fd_;
    const std::atomic<bool>& stopping_;
  };

  /// `answer` runs on the server's thread for every request, after its head
  /// has arrived (`request` holds it); the connection closes afterwards.
  using Answer = std::function<void(Connection& connection, const std::string& request)>;

  explicit RawServer(Answer answer);
  ~RawServer();
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  std::string url(const std::string& path, const std::string& scheme = "http") const;
  int requests() const { return requests_.load(); }

 private:
  void serve();

  Answer answer_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace engine::testing_support
