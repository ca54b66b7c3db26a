/*
 * Serves a promotion list and its icons over HTTP on the loopback address, with faults switched on
 * through the options. The constructor registers the routes, start() binds and runs the accept
 * loop on its own thread, and the handlers read their files from the folder on each request.
 * Handlers share the options, the port and an atomic stop flag, which ends delays and endless
 * bodies early so that stop() can join.
 */
#include "promo_server.h"

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

namespace promo {
namespace {

constexpr const char* kServerMark = "{server}";
// A name of icons/: letters, digits, '-', '_' and one dot; nothing that
// climbs out of the folder.
const std::regex kIconName(R"([A-Za-z0-9_-]+\.(png|jpg))");

bool readFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  *out = bytes.str();
  return true;
}

std::string replaceAll(std::string text, const std::string& search, const std::string& with) {
  // The search resumes after the inserted text, so a replacement that contains the mark is not
  // expanded again. The search string must not be empty, or the loop would not end.
  for (size_t at = text.find(search); at != std::string::npos;
       at = text.find(search, at + with.size())) {
    text.replace(at, search.size(), with);
  }
  return text;
}

}  // namespace

PromoServer::PromoServer(ServerOptions options) : options_(std::move(options)) {
  addRoutes();
  // One request a connection, so that idle connections hold no thread.
  server_.set_keep_alive_max_count(1);
}

PromoServer::~PromoServer() {
  stop();
}

bool PromoServer::start() {
  // Binding comes before the thread starts, so a failure can be returned and port_ is set before a
  // handler builds an address from it.
  port_ = options_.port == 0
              ? server_.bind_to_any_port("127.0.0.1")
              : (server_.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() is ignored until the accept loop runs.
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void PromoServer::stop() {
  // Set before the join, because handlers still in wait() or sending the endless list leave only
  // when they see it.
  stopping_ = true;
  if (!thread_.joinable()) return;
  server_.stop();
  thread_.join();
}

std::string PromoServer::baseAddress() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void PromoServer::wait() const {
  // In small steps, so that a stopping server does not wait out the delay.
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.delayMilliseconds);
  while (!stopping_ && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string PromoServer::listText() const {
  std::string text;
  if (!readFile(options_.folder + "/list.json", &text)) return {};
  std::string base = baseAddress();
  base.pop_back();  // "{server}/icons/..." holds its own slash
  return replaceAll(std::move(text), kServerMark, base);
}

void PromoServer::addRoutes() {
  using httplib::Request;
  using httplib::Response;
  // The game puts "/mogame_do.jsp" after a base address that ends in "/".
  server_.Get(R"(/{1,2}mogame_do\.jsp)", [this](const Request& req, Response& res) {
    // Counted on arrival, so delayed and rejected requests are included.
    ++listRequests_;
    wait();
    if (req.get_param_value("Action") != "getMore") {
      res.status = 400;
      res.set_content("unknown action", "text/plain");
      return;
    }
    // The order sets precedence: an error status wins over the endless list, and both win over a
    // short or broken one.
    if (options_.errorStatus != 0) {
      res.status = options_.errorStatus;
      res.set_content("<html><body>the list is not available</body></html>", "text/html");
      return;
    }
    if (options_.endlessList) {
      res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        // Each piece is 16384 bytes, one "[" and 16383 spaces, so arrays keep opening and none
        // closes.
        static const std::string piece = "[" + std::string(16 * 1024 - 1, ' ');
        return !stopping_ && sink.write(piece.data(), piece.size());
      });
      return;
    }
    std::string text = options_.shortList ? std::string("[]") : listText();
    if (options_.brokenList) text.resize(text.size() / 2);
    res.set_content(text, "application/json");
  });
  server_.Get(R"(/{1,2}icons/([^/]+))", [this](const Request& req, Response& res) {
    ++iconRequests_;
    wait();
    const std::string name = req.matches[1];
    std::string bytes;
    // The whole name must match before it becomes part of a path.
    if (!std::regex_match(name, kIconName) ||
        !readFile(options_.folder + "/icons/" + name, &bytes)) {
      res.status = 404;
      res.set_content("no such icon", "text/plain");
      return;
    }
    // Only longer icons are cut; without the size check, resize() would pad shorter ones with zero
    // bytes.
    if (options_.iconBytes > 0 && bytes.size() > static_cast<size_t>(options_.iconBytes)) {
      bytes.resize(static_cast<size_t>(options_.iconBytes));
    }
    res.set_content(bytes, name.ends_with(".png") ? "image/png" : "image/jpeg");
  });
}

}  // namespace promo
