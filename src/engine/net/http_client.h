// Asynchronous HTTP GET on libcurl worker threads. Answers are delivered on
// the main thread through the frame loop's task queue (or a queue set with
// setDeliveryQueue). Only http and https
// (also after redirects, at most 5), bounded time and a body cap of 8 MiB.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class HttpClient;
class TaskQueue;

struct HttpResponse {
  std::string url;
  std::string label;
  long status = 0;         // 0 when no HTTP answer arrived
  bool succeeded = false;  // transfer finished and status 2xx
  std::vector<char> body;
  std::string error;  // libcurl's error text when it failed
};

struct HttpRequest {
  std::string url;
  std::string label;
  /// Runs on the main thread with the answer.
  std::function<void(HttpClient& client, const HttpResponse& response)> onAnswer;
  /// Kept alive until onAnswer has run (the object that owns the handler).
  RefPtr<Ref> keepAlive;
};

class HttpClient {
 public:
  /// The running engine's client (aborts when none runs).
  static HttpClient& shared();

  /// Answers go to `frameTasks` (the frame loop's queue, which must outlive
  /// the client) unless another queue is set.
  explicit HttpClient(TaskQueue& frameTasks);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void send(HttpRequest request);
  /// The error text of the last failed answer delivered.
  const std::string& errorBuffer() const;
  /// Cancels transfers in flight and joins the workers; answers not yet
  /// delivered are dropped. Safe to call twice.
  void shutdown();

  /// Applies to requests sent afterwards; a value below 1 restores its
  /// default (10 s to connect, 30 s in all).
  void setTimeouts(long connectSeconds, long totalSeconds);

  /// Where answers are posted (non-owning: the queue must outlive its use,
  /// so replace it or shut down before it goes). Null: back to the frame
  /// loop's queue given at construction; tests pump their own.
  void setDeliveryQueue(TaskQueue* queue);

  /// Largest body accepted; a longer one fails the transfer.
  static constexpr size_t kMaxBodyBytes = 8u << 20;
  static constexpr long kMaxRedirects = 5;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace engine
