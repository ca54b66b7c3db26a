// The HTTP client against servers that misbehave at the byte level, all on
// 127.0.0.1: each fault must end in one failed (or, where the bytes are
// still a valid answer, a good) answer within the time-outs, and leave the
// client usable and no worker thread behind after shutdown.
#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "engine/base/task_queue.h"
#include "engine/net/http_client.h"
#include "engine/net/json_document.h"
#include "raw_server.h"
#include "support/case_name.h"

namespace engine {
namespace {

using testing_support::RawServer;
using Connection = RawServer::Connection;

// Each header passed in must bring its own line end, since the last "\r\n" here is the blank line
// that closes the head. With no headers the result is the status line and that blank line.
std::string head(const std::string& statusLine, const std::string& headers = "") {
  return statusLine + "\r\n" + headers + "\r\n";
}

// Promises a body without sending one, so that a case can send less than it promised.
std::string okWithLength(size_t length) {
  return head("HTTP/1.1 200 OK",
              "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n");
}

// A complete answer whose length matches its body, for cases where the fault lies elsewhere or
// there is none.
std::string whole(const std::string& body, const std::string& status = "HTTP/1.1 200 OK") {
  return head(status,
              "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n") +
         body;
}

// Threads of this process, for "no thread outlives the client".
int threadCount() {
  int count = 0;
  // Linux lists one directory per thread here. Adding the comparison counts 1 for each entry
  // except "." and "..", whose names start with a dot.
  if (DIR* tasks = ::opendir("/proc/self/task")) {
    while (dirent* entry = ::readdir(tasks)) count += entry->d_name[0] != '.';
    ::closedir(tasks);
  }
  return count;
}

// Differs from 0, which the table uses to expect that no status was received.
constexpr long kAnyStatus = -1;

// Success and status are expected separately: a body cut off halfway keeps its status 200 but
// still counts as failed.
struct FaultCase {
  const char* what;
  RawServer::Answer answer;
  const char* scheme;
  bool succeeded;
  long status;  // kAnyStatus: whatever libcurl makes of it
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.what;
}

const FaultCase kFaults[] = {
    {"stall before the headers", [](Connection& c, const std::string&) { c.pause(10000); }, "http",
     false, 0},
    {"stall mid-body",
     [](Connection& c, const std::string&) {
       // Ten bytes of the promised hundred arrive, so the client goes on waiting until its
       // time-out ends the transfer.
       c.send(okWithLength(100) + "0123456789");
       c.pause(10000);
     },
     "http", false, 200},
    {"slow drip inside the time-out",
     [](Connection& c, const std::string&) {
       // Ten single bytes fill the promised length exactly. The pauses add up to 300, which fits,
       // so slowness alone must not fail a request.
       c.send(okWithLength(10));
       for (int i = 0; i < 10 && c.pause(30); ++i) c.send("x");
     },
     "http", true, 200},
    {"slow drip past the time-out",
     [](Connection& c, const std::string&) {
       // Bytes keep coming, so a limit on silence would not trigger. The pauses would add up to
       // 100000, and the limit on the whole transfer has to end it.
       c.send(okWithLength(1000));
       for (int i = 0; i < 1000 && c.pause(100); ++i) c.send("x");
     },
     "http", false, 200},
    {"reset before the headers", [](Connection& c, const std::string&) { c.reset(); }, "http",
     false, 0},
    {"reset mid-body",
     [](Connection& c, const std::string&) {
       c.send(okWithLength(1000) + "0123456789");
       // Gives the client time to read the head. A reset may discard data that has not been read
       // yet, and then the status would not be 200.
       c.pause(50);
       c.reset();
     },
     "http", false, 200},
    {"closed before the headers", [](Connection&, const std::string&) {}, "http", false, 0},
    {"status 500",
     [](Connection& c, const std::string&) {
       // The transfer itself is flawless here; the status alone makes the request count as failed,
       // and it is still reported.
       c.send(whole("broken", "HTTP/1.1 500 Internal Server Error"));
     },
     "http", false, 500},
    {"status 503",
     [](Connection& c, const std::string&) {
       c.send(whole("busy", "HTTP/1.1 503 Service Unavailable"));
     },
     "http", false, 503},
    {"status 404",
     [](Connection& c, const std::string&) { c.send(whole("gone", "HTTP/1.1 404 Not Found")); },
     "http", false, 404},
    {"malformed status line",
     [](Connection& c, const std::string&) { c.send(whole("x", "HTTP/1.1 two hundred OK")); },
     "http", false, kAnyStatus},
    {"no status line at all",
     [](Connection& c, const std::string&) { c.send("hello there\r\n\r\nbody"); }, "http", false,
     kAnyStatus},
    {"status out of range",
     [](Connection& c, const std::string&) { c.send(whole("x", "HTTP/1.1 99999 Odd")); }, "http",
     false, kAnyStatus},
    {"oversized header line",
     [](Connection& c, const std::string&) {
       // One header line of more than a million bytes (1 << 20 = 1048576), in a head that is
       // otherwise well formed.
       c.send(head("HTTP/1.1 200 OK", "X-Filler: " + std::string(1 << 20, 'a') + "\r\n"));
     },
     "http", false, kAnyStatus},
    {"endless headers",
     [](Connection& c, const std::string&) {
       c.send("HTTP/1.1 200 OK\r\n");
       // The blank line that would end the head is not sent. The loop stops early once a send
       // fails, which happens when the client has hung up.
       for (int i = 0; i < 200000; ++i) {
         if (!c.send("X-More: " + std::to_string(i) + "\r\n")) break;
       }
     },
     "http", false, kAnyStatus},
    {"endless body without a length",
     [](Connection& c, const std::string&) {
       // Without a length the client cannot refuse in advance and has to count what arrives. The
       // server offers up to 1000 pieces of 64 KiB, 62.5 MiB in all.
       c.send(head("HTTP/1.1 200 OK", "Connection: close\r\n"));
       const std::string piece(64 * 1024, 'z');
       for (int i = 0; i < 1000 && c.send(piece); ++i) {
       }
     },
     "http", false, 200},
    {"length past the cap",
     [](Connection& c, const std::string&) { c.send(okWithLength(size_t{1} << 40) + "abc"); },
     "http", false, 200},
    {"redirect loop",
     [](Connection& c, const std::string&) {
       // The target is on the same server, which answers with the same redirect again, so only a
       // limit on redirects ends this. The status is that of the last answer received.
       c.send(head("HTTP/1.1 302 Found", "Location: /again\r\nContent-Length: 0\r\n"));
     },
     "http", false, 302},
    {"redirect to ftp",
     [](Connection& c, const std::string&) {
       // The client must not leave HTTP for another protocol, so the request fails with the status
       // of the redirect itself.
       c.send(head("HTTP/1.1 302 Found",
                   "Location: ftp://127.0.0.1/icon.png\r\nContent-Length: 0\r\n"));
     },
     "http", false, 302},
    {"redirect to a file",
     [](Connection& c, const std::string&) {
       // If this were followed, the contents of a local file would arrive as the body of a
       // successful answer.
       c.send(head("HTTP/1.1 301 Moved", "Location: file:///etc/passwd\r\nContent-Length: 0\r\n"));
     },
     "http", false, 301},
    {"https to a server without TLS",
     [](Connection& c, const std::string&) { c.send(whole("plain")); }, "https", false, 0},
};

class FaultTest : public testing::Test {
 protected:
  FaultTest() {
    // Answers reach the callbacks through this queue, which the test empties itself in pumpUntil.
    // The callbacks therefore run on the test's thread and can write to plain local variables.
    client().setDeliveryQueue(&queue_);
    // Short, so that the stalls end quickly; the drip inside them still fits.
    client().setTimeouts(1, 2);
  }
  ~FaultTest() override {
    // The client is shared and outlives the fixture. Its workers are stopped before the queue is
    // taken away, because the queue is destroyed right after this body, and the short time-outs
    // are cleared so that they do not stay behind.
    client().shutdown();
    client().setDeliveryQueue(nullptr);
    client().setTimeouts(0, 0);
  }

  static HttpClient& client() { return HttpClient::shared(); }

  // The deadline only keeps a broken client from hanging the run.
  bool pumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The callbacks run inside this call, so a condition they fulfil is seen on the next round
      // of the loop.
      queue_.runPending();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  // Sends one request and waits for it. An empty result means that no answer came before the
  // deadline, which is different from an answer that reports a failure.
  std::optional<HttpResponse> fetch(const std::string& url) {
    std::optional<HttpResponse> answer;
    client().send({url, "fault", [&](HttpClient&, const HttpResponse& r) { answer = r; }, nullptr});
    pumpUntil([&] { return answer.has_value(); });
    return answer;
  }

  TaskQueue queue_;
};

class HttpClientFaults : public FaultTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(HttpClientFaults, EndsInOneAnswerAndLeavesTheClientUsable) {
  const FaultCase& c = GetParam();
  // ThreadSanitizer starts a thread of its own with the process's second
  // thread: let that happen before counting.
  std::thread([] {}).join();
  const int threadsBefore = threadCount();
  {
    // The block ends the faulty server before the threads are counted, so it does not show up in
    // the final number.
    RawServer server(c.answer);
    const auto answer = fetch(server.url("/list", c.scheme));
    ASSERT_TRUE(answer) << c.what << ": no answer";
    EXPECT_EQ(answer->succeeded, c.succeeded) << c.what << ": " << answer->error;
    if (c.status != kAnyStatus) {
      EXPECT_EQ(answer->status, c.status) << c.what;
    }
    // The error text is filled exactly when the request failed, so callers may go by either.
    EXPECT_EQ(answer->error.empty(), c.succeeded) << c.what << ": " << answer->error;
    // Applies to failed requests too: a body that was cut off at the limit must not have grown
    // past it first.
    EXPECT_LE(answer->body.size(), HttpClient::kMaxBodyBytes) << c.what;
  }
  // The next request, to a sound server, works.
  RawServer good([](Connection& conn, const std::string&) { conn.send(whole("fine")); });
  const auto next = fetch(good.url("/again"));
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->succeeded) << next->error;
  // The destructor calls this once more, so shutting down twice has to be harmless.
  client().shutdown();
  // The test's own server is still up; the client's workers are gone.
  EXPECT_EQ(threadCount(), threadsBefore + 1) << c.what;
}

// Each row of the table becomes a test of its own, named after its description.
INSTANTIATE_TEST_SUITE_P(Cases, HttpClientFaults, testing::ValuesIn(kFaults),
                         tindrovel_testing::NameFrom<&FaultCase::what>{});

class HttpClientBodies : public FaultTest {};

TEST_F(HttpClientBodies, AHugeJsonArrayArrivesWholeAndParses) {
  constexpr int kItems = 1 << 20;  // about 6 MiB of text
  std::string json = "[";
  for (int i = 0; i < kItems; ++i) json += (i ? ",\"" : "\"") + std::to_string(i % 10) + "\"";
  json += "]";
  // The first item takes three bytes, each later one four with its comma, and the brackets two: 4
  // * 1048576 + 1 = 4194305, one byte over the bound. Fewer items would fail here.
  ASSERT_GT(json.size(), size_t{4} << 20);
  RawServer server([&](Connection& c, const std::string&) { c.send(whole(json)); });
  const auto answer = fetch(server.url("/list"));
  ASSERT_TRUE(answer);
  ASSERT_TRUE(answer->succeeded) << answer->error;
  // The length is passed explicitly, as the body is a run of bytes that need not end in a zero.
  const auto document =
      JsonDocument::parse(std::string_view(answer->body.data(), answer->body.size()));
  ASSERT_TRUE(document);
  EXPECT_EQ(document->root().size(), static_cast<size_t>(kItems));
}

TEST_F(HttpClientBodies, DeeplyNestedJsonParsesWithoutExhaustingTheStack) {
  constexpr int kDepth = 500000;
  // A million bytes in all, well formed, with nothing inside the innermost pair.
  const std::string json = std::string(kDepth, '[') + std::string(kDepth, ']');
  RawServer server([&](Connection& c, const std::string&) { c.send(whole(json)); });
  const auto answer = fetch(server.url("/list"));
  ASSERT_TRUE(answer);
  ASSERT_TRUE(answer->succeeded) << answer->error;
  // The parser and the tree's destruction must not recurse per level.
  const auto document =
      JsonDocument::parse(std::string_view(answer->body.data(), answer->body.size()));
  ASSERT_TRUE(document);
  // The root is the outermost array and holds just the next one, whatever the depth.
  EXPECT_EQ(document->root().size(), 1u);
}

TEST_F(HttpClientBodies, TextThatIsNotUtf8GivesNoDocument) {
  // FF and FE do not occur in UTF-8, and C3 lacks its second byte. The client passes the body on
  // as it came, so the request succeeds and it is the parser that refuses the text.
  const std::string json = "{\"list\":[{\"name\":\"\xff\xfe\xc3\"}]}";
  RawServer server([&](Connection& c, const std::string&) { c.send(whole(json)); });
  const auto answer = fetch(server.url("/list"));
  ASSERT_TRUE(answer);
  ASSERT_TRUE(answer->succeeded) << answer->error;
  EXPECT_FALSE(JsonDocument::parse(std::string_view(answer->body.data(), answer->body.size())));
}

TEST_F(HttpClientBodies, TwentyRequestsAtOnceAreEachAnsweredOnce) {
  constexpr int kRequests = 20;
  RawServer server([](Connection& c, const std::string& request) {
    // Echoes the path, so that each answer can be matched to its request.
    const size_t start = request.find(' ') + 1;
    c.send(whole(request.substr(start, request.find(' ', start) - start)));
  });
  // Counted per request as well as in total: one answer delivered twice in place of another would
  // still reach the total, but shows here as a 2 and a 0.
  int answered[kRequests] = {};
  int total = 0;
  for (int i = 0; i < kRequests; ++i) {
    // The number i is captured by value because the loop has moved on by the time the callback
    // runs; the counters are captured by reference and live until the end of the test.
    client().send({server.url("/icon/" + std::to_string(i)), std::to_string(i),
                   [&, i](HttpClient&, const HttpResponse& r) {
                     EXPECT_TRUE(r.succeeded) << i << ": " << r.error;
                     EXPECT_EQ(std::string(r.body.begin(), r.body.end()),
                               "/icon/" + std::to_string(i));
                     ++answered[i];
                     ++total;
                   },
                   nullptr});
  }
  ASSERT_TRUE(pumpUntil([&] { return total == kRequests; }));
  for (int i = 0; i < kRequests; ++i) EXPECT_EQ(answered[i], 1) << i;
}

}  // namespace
}  // namespace engine
