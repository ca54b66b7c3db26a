#include "test_server.h"

#include <chrono>

#include "engine/net/http_client.h"

namespace engine::testing_support {

TestServer::TestServer() {
  addRoutes();
  // One request a connection: idle keep-alive connections would hold the
  // server's few threads while more requests wait.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  // The socket already listens once bound: early connections wait in its queue.
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() is ignored until the accept loop runs: wait for it, or a quick
  // test would leave the server listening forever.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestServer::~TestServer() {
  releaseStalls();
  server_.stop();
  thread_.join();
}

std::string TestServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestServer::releaseStalls() {
  {
    std::lock_guard lock(stallMutex_);
    stallsReleased_ = true;
  }
  stallReleased_.notify_all();
}

void TestServer::addRoutes() {
  using httplib::Request;
  using httplib::Response;
  server_.Get("/hello",
              [](const Request&, Response& res) { res.set_content("hello", "text/plain"); });
  server_.Get("/missing", [](const Request&, Response& res) {
    res.status = 404;
    res.set_content("not here", "text/plain");
  });
  server_.Get("/stall", [this](const Request&, Response& res) {
    ++stalled_;
    std::unique_lock lock(stallMutex_);
    stallReleased_.wait_for(lock, std::chrono::seconds(20), [this] { return stallsReleased_; });
    res.set_content("late", "text/plain");
  });
  // Announces 1000 bytes, sends 10 and hangs up.
  server_.Get("/truncated", [](const Request&, Response& res) {
    res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
      sink.write("0123456789", 10);
      return false;
    });
  });
  server_.Get("/huge", [](const Request&, Response& res) {
    res.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'x'), "text/plain");
  });
  server_.Get("/exactly-the-limit", [](const Request&, Response& res) {
    res.set_content(std::string(HttpClient::kMaxBodyBytes, 'x'), "text/plain");
  });
  // No length announced: only counting the bytes can stop it.
  server_.Get("/huge-chunked", [](const Request&, Response& res) {
    res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
      const std::string piece(64 * 1024, 'y');
      if (offset > HttpClient::kMaxBodyBytes + piece.size()) {
        sink.done();
        return true;
      }
      return sink.write(piece.data(), piece.size());
    });
  });
  server_.Get("/to-file",
              [](const Request&, Response& res) { res.set_redirect("file:///etc/passwd"); });
  // /hop/N redirects N times before it answers.
  server_.Get(R"(/hop/(\d+))", [](const Request& req, Response& res) {
    const int left = std::stoi(req.matches[1]);
    if (left == 0) {
      res.set_content("arrived", "text/plain");
    } else {
      res.set_redirect("/hop/" + std::to_string(left - 1));
    }
  });
}

}  // namespace engine::testing_support
