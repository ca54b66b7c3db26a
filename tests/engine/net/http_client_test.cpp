/*
 * Runs the shared HttpClient against a live local server and checks what its handlers receive. A
 * test sends a request, the client posts the answer to a TaskQueue, and the test thread runs that
 * queue, so handlers can write to captured locals without a lock. The client outlives each test,
 * so the fixture shuts it down and resets its queue and time-outs before the next one. Servers
 * that stall let a test hold a request in flight while it checks ordering, time-outs or shutdown.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "engine/base/task_queue.h"
#include "engine/base/trace_recorder.h"
#include "engine/scene/director.h"
#include "support/case_name.h"
#include "test_server.h"

namespace engine {
namespace {

using testing_support::TestServer;

// Counts its own destruction, to see how long a request keeps it.
class Owner : public Ref {
 public:
  // The flag belongs to the test and must outlive this object, because the destructor writes
  // through the pointer.
  explicit Owner(std::atomic<bool>* destroyed) : destroyed_(destroyed) {}
  ~Owner() override { destroyed_->store(true); }

 private:
  std::atomic<bool>* destroyed_;
};

// A port on 127.0.0.1 that refuses connections: bound, never listening.
class RefusingPort {
 public:
  // The zeroed address leaves the port at 0, which asks the system for a free one; getsockname
  // then reads back the number it chose.
  RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // getsockname reads this as the buffer size and overwrites it with the size used, so it must
    // be set before the call.
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  // The socket stays open until here, which keeps the port reserved: no other program can start
  // listening on it during the test.
  ~RefusingPort() { ::close(fd_); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_;
  int port_ = 0;
};

// Gives each test a fresh server and queue around the one shared client. Settings the destructor
// does not reset, such as ordered delivery, must be put back by the test that changes them.
class HttpClientTest : public testing::Test {
 protected:
  HttpClientTest() { client().setDeliveryQueue(&queue_); }
  // The order matters: shutdown() comes first, while the queue and the server still exist, since
  // members are destroyed after this body. Only then is the pointer to the queue taken back. The
  // last call keeps the short time-outs of one test from reaching the next.
  ~HttpClientTest() override {
    client().shutdown();
    client().setDeliveryQueue(nullptr);
    client().setTimeouts(0, 0);
  }

  static HttpClient& client() { return HttpClient::shared(); }

  /// Sends a GET and pumps the queue (as the frame loop would) until its
  /// answer has been handled. The deadline only keeps a broken client from
  /// hanging the test run.
  std::optional<HttpResponse> fetch(const std::string& url, const std::string& label = "test") {
    std::optional<HttpResponse> answer;
    client().send({url, label, [&](HttpClient&, const HttpResponse& r) { answer = r; }, nullptr});
    // The result is not checked here: after a missed deadline the optional is still empty, which
    // is why callers assert on it before reading it.
    pumpUntil([&] { return answer.has_value(); });
    return answer;
  }

  // Returns true once done() holds and false after 30 seconds. done() is tested before the queue
  // runs, so a condition that already holds runs no task, and one met by a handler is noticed
  // after runPending() has returned.
  bool pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      queue_.runPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  TestServer server_;
  TaskQueue queue_;
};

// Follows one successful answer through every field a handler can read, and pins down which thread
// calls the handler.
TEST_F(HttpClientTest, DeliversTheBodyAndStatusOnTheThreadThatRunsTheQueue) {
  std::optional<HttpResponse> answer;
  std::thread::id handlerThread;
  client().send({server_.url("/hello"), "greeting",
                 [&](HttpClient& c, const HttpResponse& r) {
                   EXPECT_EQ(&c, &HttpClient::shared());
                   handlerThread = std::this_thread::get_id();
                   answer = r;
                 },
                 nullptr});
  ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
  // The handler must run inside runPending() on the pumping thread, not on a thread of the client.
  EXPECT_EQ(handlerThread, std::this_thread::get_id());
  EXPECT_TRUE(answer->succeeded);
  EXPECT_EQ(answer->status, 200);
  EXPECT_EQ(std::string(answer->body.begin(), answer->body.end()), "hello");
  EXPECT_EQ(answer->label, "greeting");
  EXPECT_EQ(answer->url, server_.url("/hello"));
  EXPECT_TRUE(answer->error.empty());
}

// One way a request can fail although the server was reached, with the answer expected for it.
struct FailureCase {
  const char* what;
  const char* path;  // on the test server
  // The status of the last reply received. It can be 200 for a failure, when the head was fine and
  // the body was not.
  long status;
  // Text whose presence would show that refused content leaked into the answer. Rows with \x01 set
  // no real limit, as neither the 404 text nor the ten digits contain that byte.
  const char* bodyMustNotContain;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.what;
}

class HttpClientFailure : public HttpClientTest, public testing::WithParamInterface<FailureCase> {};

// A failure still arrives through the handler, with succeeded false and a text to log. HTTP
// errors, broken transfers, oversized bodies and refused redirects all take this same path.
TEST_P(HttpClientFailure, ReportsAFailedAnswerWithAnErrorText) {
  const FailureCase& c = GetParam();
  const auto answer = fetch(server_.url(c.path));
  ASSERT_TRUE(answer) << c.what;
  EXPECT_FALSE(answer->succeeded) << c.what;
  EXPECT_EQ(answer->status, c.status) << c.what;
  EXPECT_FALSE(answer->error.empty()) << c.what;
  const std::string body(answer->body.begin(), answer->body.end());
  EXPECT_EQ(body.find(c.bodyMustNotContain), std::string::npos) << c.what;
  // The client keeps the error text of the latest answer as well, and the two must agree.
  EXPECT_EQ(client().errorBuffer(), answer->error) << c.what;
}

// For the two rows past the cap a single x or y fails the test, so the body must be dropped whole
// rather than cut at the cap. For /hop/6 the client follows 6 to 5, 4, 3, 2 and 1; the redirect
// from 1 to 0 is the sixth, so its 302 is the final status.
INSTANTIATE_TEST_SUITE_P(
    Cases, HttpClientFailure,
    testing::Values(FailureCase{"status 404", "/missing", 404, "\x01"},
                    FailureCase{"server closes mid-body", "/truncated", 200, "\x01"},
                    FailureCase{"announced body past the cap", "/huge", 200, "x"},
                    FailureCase{"unannounced body past the cap", "/huge-chunked", 200, "y"},
                    FailureCase{"redirect to a file address", "/to-file", 302, "root:"},
                    FailureCase{"six redirects", "/hop/6", 302, "arrived"}),
    tindrovel_testing::NameFrom<&FailureCase::what>{});

// A 404 counts as failed, yet unlike an oversized body its content is handed over.
TEST_F(HttpClientTest, KeepsTheBodyOfA404ForTheCallerToLookAt) {
  const auto answer = fetch(server_.url("/missing"));
  ASSERT_TRUE(answer);
  EXPECT_EQ(std::string(answer->body.begin(), answer->body.end()), "not here");
}

// The accepted side of the redirect limit: /hop/5 takes five steps to reach /hop/0, which answers
// with the text.
TEST_F(HttpClientTest, FollowsUpToFiveRedirects) {
  const auto answer = fetch(server_.url("/hop/5"));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->succeeded) << answer->error;
  EXPECT_EQ(std::string(answer->body.begin(), answer->body.end()), "arrived");
}

// The accepted side of the size limit: /huge sends one byte more than this route and is refused.
TEST_F(HttpClientTest, AcceptsABodyOfExactlyTheCap) {
  const auto answer = fetch(server_.url("/exactly-the-limit"));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->succeeded) << answer->error;
  EXPECT_EQ(answer->body.size(), HttpClient::kMaxBodyBytes);
}

struct SchemeCase {
  const char* what;
  const char* url;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SchemeCase& c, std::ostream* os) {
  *os << c.what;
}

class HttpClientScheme : public HttpClientTest, public testing::WithParamInterface<SchemeCase> {};

// These requests fail before any HTTP reply exists, so the status stays 0. The handler must still
// be called, or fetch() would run into its deadline.
TEST_P(HttpClientScheme, RefusesAddressesThatAreNotHttp) {
  const auto answer = fetch(GetParam().url);
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->succeeded);
  EXPECT_EQ(answer->status, 0);
  EXPECT_TRUE(answer->body.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, HttpClientScheme,
                         testing::Values(SchemeCase{"file", "file:///etc/passwd"},
                                         SchemeCase{"ftp", "ftp://127.0.0.1/x"},
                                         SchemeCase{"empty", ""},
                                         SchemeCase{"not an address", "::::"}),
                         tindrovel_testing::NameFrom<&SchemeCase::what>{});

// As no reply was received, status 0 and the error text are all that tell the caller what
// happened.
TEST_F(HttpClientTest, ReportsARefusedConnection) {
  RefusingPort port;
  const auto answer = fetch(port.url());
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->succeeded);
  EXPECT_EQ(answer->status, 0);
  EXPECT_FALSE(answer->error.empty());
  // The game logs the text: no figure that changes from run to run.
  EXPECT_EQ(answer->error.find(" ms"), std::string::npos) << answer->error;
}

// Holds the first request at the server while the second could finish, then checks that neither
// answer is queued until both can go out in the order sent.
TEST_F(HttpClientTest, WithOrderedDeliveryAnAnswerWaitsForThoseOfEarlierRequests) {
  client().setOrderedDelivery(true);
  std::vector<std::string> order;
  auto note = [&](HttpClient&, const HttpResponse& r) { order.push_back(r.label); };
  client().send({server_.url("/stall"), "first", note, nullptr});
  // Waits until the server holds the first request, so the second cannot overtake it on the way
  // there.
  ASSERT_TRUE(pumpUntil([&] { return server_.stalledRequests() == 1; }));
  client().send({server_.url("/hello"), "second", note, nullptr});
  EXPECT_EQ(client().inFlight(), 2);
  // The second answer is there but held back behind the stalled first.
  EXPECT_FALSE(client().waitForAnswers(std::chrono::milliseconds(300)));
  // An answer that is held back still counts as in flight.
  EXPECT_EQ(client().inFlight(), 2);
  EXPECT_EQ(queue_.runPending(), 0u);
  server_.releaseStalls();
  EXPECT_TRUE(client().waitForAnswers(std::chrono::seconds(30)));
  // The count falls when answers are handed to the queue, before their handlers run: both still
  // wait there for the next line.
  EXPECT_EQ(client().inFlight(), 0);
  EXPECT_EQ(queue_.runPending(), 2u);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  // The client is shared and the fixture does not reset this setting.
  client().setOrderedDelivery(false);
}

TEST_F(HttpClientTest, GivesUpOnAServerThatStallsPastTheTimeOut) {
  // The route stalls for up to 20 seconds, less than the 30 of fetch(). A client that ignored its
  // time-out would thus receive the late 200 and fail the checks below rather than hang.
  client().setTimeouts(1, 1);
  const auto answer = fetch(server_.url("/stall"));
  server_.releaseStalls();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(answer->succeeded);
  EXPECT_EQ(answer->status, 0);
  EXPECT_FALSE(answer->error.empty());
}

// The request must hold its own reference to the owner, and let go of it once the handler is done.
TEST_F(HttpClientTest, KeepsTheHandlersOwnerAliveUntilTheHandlerHasRun) {
  std::atomic<bool> destroyed{false};
  bool ownerAliveInHandler = false;
  bool handled = false;
  {
    // This local reference ends with the block, leaving the one given to the request to keep the
    // object alive.
    RefPtr<Owner> owner = makeRef<Owner>(&destroyed);
    client().send({server_.url("/hello"), "icon",
                   [&](HttpClient&, const HttpResponse&) {
                     ownerAliveInHandler = !destroyed.load();
                     handled = true;
                   },
                   owner});
  }
  // The queue has not been run yet, so the handler cannot have been called and the owner must
  // still exist.
  EXPECT_FALSE(destroyed.load());
  ASSERT_TRUE(pumpUntil([&] { return handled; }));
  EXPECT_TRUE(ownerAliveInHandler);
  // pumpUntil() returns after runPending() has finished the task, so the reference must be gone by
  // then.
  EXPECT_TRUE(destroyed.load());
}

TEST_F(HttpClientTest, ShutdownWithATransferInFlightDropsItsAnswerAndReleasesItsOwner) {
  TraceRecorder trace;
  std::atomic<bool> destroyed{false};
  bool handled = false;
  client().send({server_.url("/stall"), "stalled",
                 [&](HttpClient&, const HttpResponse&) { handled = true; },
                 makeRef<Owner>(&destroyed)});
  // Once the server holds the request, shutting down must cut it off rather
  // than wait for the server.
  ASSERT_TRUE(pumpUntil([&] { return server_.stalledRequests() > 0; }));
  client().shutdown();
  // A second call with nothing left to stop must do no harm; the fixture's destructor adds a
  // third.
  client().shutdown();
  queue_.runPending();
  EXPECT_FALSE(handled);
  EXPECT_TRUE(destroyed.load());
  EXPECT_EQ(trace.count("http"), 1u);  // the get, no answer
}

TEST_F(HttpClientTest, DropsAnswersThatWaitInTheQueueAtShutdown) {
  bool handled = false;
  client().send({server_.url("/hello"), "late",
                 [&](HttpClient&, const HttpResponse&) { handled = true; }, nullptr});
  ASSERT_TRUE(pumpUntil([&] { return queue_.size() > 0; }));
  // Here the transfer is over and its answer already queued, so cancelling transfers is not
  // enough: running the queue afterwards must not reach the handler.
  client().shutdown();
  queue_.runPending();
  EXPECT_FALSE(handled);
}

// The next send() has to bring back whatever shutdown() stopped, without any call to restart the
// client.
TEST_F(HttpClientTest, WorksAgainAfterShutdown) {
  client().shutdown();
  const auto answer = fetch(server_.url("/hello"));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->succeeded);
}

TEST_F(HttpClientTest, AnswersEveryOneOfManyRequestsExactlyOnce) {
  // More than the test server's listen backlog (5) would only add SYN
  // retries to the run time.
  constexpr int kRequests = 5;
  int answered[kRequests] = {};
  int total = 0;
  for (int i = 0; i < kRequests; ++i) {
    // Requests 0, 2 and 4 get a 404 and 1 and 3 succeed, so failed and successful answers are
    // mixed.
    const char* path = i % 2 == 0 ? "/missing" : "/hello";
    client().send({server_.url(path), std::to_string(i),
                   [&, i](HttpClient&, const HttpResponse& r) {
                     EXPECT_EQ(r.label, std::to_string(i));
                     ++answered[i];
                     ++total;
                   },
                   nullptr});
  }
  ASSERT_TRUE(pumpUntil([&] { return total == kRequests; }));
  // The total alone could hide a mix-up: counts of 2, 0, 1, 1, 1 also add up to 5.
  for (int i = 0; i < kRequests; ++i) EXPECT_EQ(answered[i], 1) << i;
}

TEST_F(HttpClientTest, TracesTheRequestWhenSentAndTheAnswerWhenDelivered) {
  // Must exist before the request is sent, or the first of the two events would be missed.
  TraceRecorder trace;
  const auto answer = fetch(server_.url("/hello"), "getHttp_handshake");
  ASSERT_TRUE(answer);
  const auto events = trace.eventsOf("http");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["op"], "get");
  EXPECT_EQ(events[0]["url"], server_.url("/hello"));
  EXPECT_EQ(events[0]["label"], "getHttp_handshake");
  EXPECT_EQ(events[1]["op"], "answer");
  EXPECT_EQ(events[1]["url"], server_.url("/hello"));
  EXPECT_EQ(events[1]["status"], 200);
  EXPECT_EQ(events[1]["ok"], true);
  // The length of "hello".
  EXPECT_EQ(events[1]["bytes"], 5);
}

// Without a queue of its own the client falls back to the Director's. The loop is written out
// because pumpUntil() runs the fixture's queue, which must stay empty here.
TEST_F(HttpClientTest, DeliversThroughTheDirectorsQueueWhenNoneIsSet) {
  client().setDeliveryQueue(nullptr);
  bool handled = false;
  client().send({server_.url("/hello"), "director",
                 [&](HttpClient&, const HttpResponse&) { handled = true; }, nullptr});
  TaskQueue& frameTasks = Director::instance().getTaskQueue();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!handled && std::chrono::steady_clock::now() < deadline) {
    frameTasks.runPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(handled);
  EXPECT_EQ(queue_.size(), 0u);
}

}  // namespace
}  // namespace engine
