// A real HTTP server on 127.0.0.1 for the HTTP client's tests, with one
// route per behaviour under test. It runs on its own threads until destroyed.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace engine::testing_support {

class TestServer {
 public:
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  std::string url(const std::string& path) const;
  /// Lets stalled handlers return (the destructor does it too).
  void releaseStalls();
  /// How many requests have reached the stalling route so far.
  int stalledRequests() const { return stalled_.load(); }

 private:
  void addRoutes();

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex stallMutex_;
  std::condition_variable stallReleased_;
  bool stallsReleased_ = false;
  std::atomic<int> stalled_{0};
};

}  // namespace engine::testing_support
