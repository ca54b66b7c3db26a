#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/current_instance.h"
#include "engine/base/json_safe.h"
#include "engine/base/log.h"
#include "engine/base/task_queue.h"
#include "engine/base/trace.h"
#include "engine/net/http_transfer.h"

namespace engine {
namespace {

constexpr long kDefaultConnectSeconds = 10;
constexpr long kDefaultTotalSeconds = 30;
constexpr int kPollMilliseconds = 1000;  // only bounds a lost wake-up

void traceSent(const HttpRequest& request) {
  if (!traceEnabled()) return;
  traceEvent({{"ev", "http"},
              {"op", "get"},
              {"url", toJsonSafe(request.url)},
              {"label", toJsonSafe(request.label)}});
}

void traceAnswer(const HttpResponse& response) {
  if (!traceEnabled()) return;
  traceEvent({{"ev", "http"},
              {"op", "answer"},
              {"url", toJsonSafe(response.url)},
              {"status", response.status},
              {"ok", response.succeeded},
              {"bytes", response.body.size()}});
}

// An answer on its way to the main thread. Shared because queued tasks must
// be copyable; the request inside (handler and keep-alive) is released
// wherever the task is destroyed, which is the thread running the queue.
struct Delivery {
  HttpRequest request;
  HttpResponse response;
};

}  // namespace

struct HttpClient::Impl {
  std::mutex mutex;
  // Guarded by `mutex`:
  std::vector<std::unique_ptr<HttpTransfer>> incoming;
  bool stopping = false;
  TaskQueue* deliveryQueue = nullptr;
  TaskQueue& frameTasks;  // the frame loop's queue, given by the engine
  long connectSeconds = kDefaultConnectSeconds;
  long totalSeconds = kDefaultTotalSeconds;
  int inFlight = 0;  // sent, answer not yet posted
  std::condition_variable answered;
  bool ordered = false;
  std::uint64_t nextSequence = 0;                 // given to the next request sent
  std::uint64_t nextToPost = 0;                   // ordered: the request whose answer goes next
  std::map<std::uint64_t, TaskQueue::Task> held;  // ordered: answers waiting their turn
  // Owned by the worker while it runs, by the caller of shutdown() after.
  std::map<CURL*, std::unique_ptr<HttpTransfer>> active;
  CURLM* multi = nullptr;
  std::thread worker;
  // Cleared by shutdown(): answers of an earlier session are dropped.
  std::shared_ptr<std::atomic<bool>> session;

  std::string lastError;  // main thread only
  HttpClient* owner;      // the client that owns this Impl

  Impl(HttpClient* client, TaskQueue& frameQueue) : frameTasks(frameQueue), owner(client) {}

  void startLocked();
  void run();
  void adoptIncoming();
  void finishDone();
  void deliver(HttpTransfer& transfer, CURLcode result);
};

HttpClient& HttpClient::shared() {
  return CurrentInstance<HttpClient>::require("HttpClient::shared");
}

HttpClient::HttpClient(TaskQueue& frameTasks) : impl_(new Impl(this, frameTasks)) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
}

HttpClient::~HttpClient() {
  // No transfer may outlive the program: join before anything is torn down.
  shutdown();
  delete impl_;
  curl_global_cleanup();
}

void HttpClient::Impl::startLocked() {
  if (worker.joinable()) return;
  multi = curl_multi_init();
  session = std::make_shared<std::atomic<bool>>(true);
  stopping = false;
  worker = std::thread([this] { run(); });
}

void HttpClient::send(HttpRequest request) {
  traceSent(request);
  std::lock_guard lock(impl_->mutex);
  const HttpTransfer::Limits limits{impl_->connectSeconds, impl_->totalSeconds, kMaxBodyBytes};
  impl_->incoming.push_back(std::make_unique<HttpTransfer>(std::move(request), limits));
  impl_->incoming.back()->setSequence(impl_->nextSequence++);
  ++impl_->inFlight;
  impl_->startLocked();
  curl_multi_wakeup(impl_->multi);
}

void HttpClient::Impl::run() {
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
    }
    adoptIncoming();
    int running = 0;
    curl_multi_perform(multi, &running);
    finishDone();
    curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
}

void HttpClient::Impl::adoptIncoming() {
  std::vector<std::unique_ptr<HttpTransfer>> fresh;
  {
    std::lock_guard lock(mutex);
    fresh.swap(incoming);
  }
  for (auto& transfer : fresh) {
    CURL* easy = transfer->handle();
    if (!easy || curl_multi_add_handle(multi, easy) != CURLM_OK) {
      deliver(*transfer, CURLE_FAILED_INIT);
      continue;
    }
    active.emplace(easy, std::move(transfer));
  }
}

void HttpClient::Impl::finishDone() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    CURL* easy = message->easy_handle;
    const CURLcode result = message->data.result;
    curl_multi_remove_handle(multi, easy);
    const auto it = active.find(easy);
    if (it == active.end()) continue;
    deliver(*it->second, result);
    active.erase(it);
  }
}

void HttpClient::Impl::deliver(HttpTransfer& transfer, CURLcode result) {
  HttpClient& client = *owner;
  auto delivery = std::make_shared<Delivery>();
  delivery->response = transfer.finish(result);
  delivery->request = transfer.takeRequest();
  TaskQueue::Task task = [&client, delivery, live = session] {
    if (!live->load()) return;
    HttpResponse& response = delivery->response;
    if (!response.succeeded) client.impl_->lastError = response.error;
    traceAnswer(response);
    if (delivery->request.onAnswer) delivery->request.onAnswer(client, response);
    // Let the owner go here, on the thread that ran the handler.
    delivery->request = HttpRequest{};
  };
  std::lock_guard lock(mutex);
  TaskQueue& queue = deliveryQueue ? *deliveryQueue : frameTasks;
  if (!ordered) {
    queue.post(std::move(task));
    if (inFlight > 0) --inFlight;
  } else {
    held.emplace(transfer.sequence(), std::move(task));
    while (!held.empty() && held.begin()->first == nextToPost) {
      queue.post(std::move(held.begin()->second));
      held.erase(held.begin());
      ++nextToPost;
      if (inFlight > 0) --inFlight;
    }
  }
  answered.notify_all();
}

void HttpClient::shutdown() {
  std::thread worker;
  {
    std::lock_guard lock(impl_->mutex);
    if (!impl_->worker.joinable()) return;
    impl_->stopping = true;
    impl_->session->store(false);
    impl_->inFlight = 0;
    impl_->held.clear();
    impl_->nextToPost = impl_->nextSequence;
    impl_->answered.notify_all();
    curl_multi_wakeup(impl_->multi);
    worker = std::move(impl_->worker);
  }
  worker.join();
  // The worker is gone: what it held is ours now, released on this thread.
  for (auto& [easy, transfer] : impl_->active) curl_multi_remove_handle(impl_->multi, easy);
  impl_->active.clear();
  curl_multi_cleanup(impl_->multi);
  impl_->multi = nullptr;
  std::vector<std::unique_ptr<HttpTransfer>> unsent;
  {
    std::lock_guard lock(impl_->mutex);
    unsent.swap(impl_->incoming);
  }
}

bool HttpClient::waitForAnswers(std::chrono::milliseconds limit) {
  std::unique_lock lock(impl_->mutex);
  return impl_->answered.wait_for(lock, limit, [this] { return impl_->inFlight == 0; });
}

void HttpClient::setOrderedDelivery(bool ordered) {
  std::lock_guard lock(impl_->mutex);
  impl_->ordered = ordered;
  impl_->held.clear();
  impl_->nextToPost = impl_->nextSequence;
}

int HttpClient::inFlight() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->inFlight;
}

long HttpClient::totalTimeoutSeconds() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->totalSeconds;
}

const std::string& HttpClient::errorBuffer() const {
  return impl_->lastError;
}

void HttpClient::setTimeouts(long connectSeconds, long totalSeconds) {
  std::lock_guard lock(impl_->mutex);
  impl_->connectSeconds = connectSeconds >= 1 ? connectSeconds : kDefaultConnectSeconds;
  impl_->totalSeconds = totalSeconds >= 1 ? totalSeconds : kDefaultTotalSeconds;
}

void HttpClient::setDeliveryQueue(TaskQueue* queue) {
  std::lock_guard lock(impl_->mutex);
  impl_->deliveryQueue = queue;
}

}  // namespace engine
