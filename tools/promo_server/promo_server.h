// A local promotion server for the more-games hall: it answers the list
// request exactly as the game forms it (also with the double slash that a
// base address ending in "/" gives) and serves icon pictures, all from one
// folder (list.json, in which "{server}" stands for the server's own
// address, and icons/). It listens on 127.0.0.1 only. For tests and people
// it can misbehave on purpose: answer slowly, with an HTTP error, with a
// short or broken body, with a body that never ends, or with icons cut
// below the size the game accepts.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace promo {

struct ServerOptions {
  /// Holds list.json and icons/.
  std::string folder;
  /// 0 picks a free port.
  int port = 0;
  /// Every answer waits this long first.
  int delayMilliseconds = 0;
  /// The list answers with this status (and a page that is no list); 0: 200.
  int errorStatus = 0;
  /// The list answers "[]", 2 bytes.
  bool shortList = false;
  /// The list answers its first half only: no complete JSON value.
  bool brokenList = false;
  /// The list never ends (until the client gives up or the server stops).
  bool endlessList = false;
  /// Icons are cut to this many bytes (the game shows files of 5000 bytes
  /// and more); 0 sends them whole.
  int iconBytes = 0;
};

class PromoServer {
 public:
  explicit PromoServer(ServerOptions options);
  ~PromoServer();
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  /// Binds 127.0.0.1 and serves on a thread of its own; false when the port
  /// cannot be bound.
  bool start();
  /// Stops serving and joins; safe twice.
  void stop();

  int port() const { return port_; }
  /// "http://127.0.0.1:PORT/", as the game's setting is written.
  std::string baseAddress() const;
  /// Requests answered so far.
  int listRequests() const { return listRequests_.load(); }
  int iconRequests() const { return iconRequests_.load(); }

 private:
  void addRoutes();
  void wait() const;
  std::string listText() const;

  ServerOptions options_;
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> listRequests_{0};
  std::atomic<int> iconRequests_{0};
};

}  // namespace promo
