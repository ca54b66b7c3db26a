// Asynchronous HTTP GET on libcurl worker threads. Answers are delivered on
// the main thread through the frame loop's task queue (or a queue set with
// setDeliveryQueue). Only http and https
// (also after redirects, at most 5), bounded time and a body cap of 8 MiB.
#pragma once

#include <chrono>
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

  /// Blocks until every request sent so far has its answer posted to the
  /// delivery queue (not yet handled: the queue's next run hands it over),
  /// or until `limit` has passed. True when nothing is in flight any more.
  /// The headless game holds its virtual clock here, so that an answer is
  /// handled on the frame after its request whatever the machine's speed.
  bool waitForAnswers(std::chrono::milliseconds limit);
  /// With true, answers are posted in the order their requests were sent
  /// (an answer waits for those of earlier requests), so that a replay sees
  /// them in the same order on any machine. Set it before sending.
  void setOrderedDelivery(bool ordered);
  /// Requests sent whose answers are not yet posted.
  int inFlight() const;
  /// The total time-out applied to requests sent now, in seconds.
  long totalTimeoutSeconds() const;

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
