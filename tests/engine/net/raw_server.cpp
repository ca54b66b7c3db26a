/*
 * Serves raw bytes over TCP from one background thread. The constructor binds a free port and
 * starts serve(), which accepts a connection, reads the request head, lets the test's callback
 * write the reply and closes the socket. The destructor sets a flag that the loops check between
 * short waits, then joins the thread.
 */
#include "raw_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace engine::testing_support {
namespace {

// The longest single wait for a socket, and so roughly how late serve() notices that it should
// stop.
constexpr int kPollMillis = 20;
constexpr size_t kMaxRequestHead = 64 * 1024;

}  // namespace

bool RawServer::Connection::send(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns writing to a
    // closed connection into an error instead of a signal that would end the test program.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Sleeps in naps of at most 5 ms so that a long pause still ends soon after the stop flag is set.
bool RawServer::Connection::pause(int millis) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  while (std::chrono::steady_clock::now() < end) {
    if (stopping_.load()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(millis, 5)));
  }
  return !stopping_.load();
}

void RawServer::Connection::reset() {
  // Lingering for zero seconds makes the later close() in serve() drop unsent data and send a
  // reset.
  const linger now{1, 0};
  ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
}

RawServer::RawServer(Answer answer) : answer_(std::move(answer)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(listener_, 64);
  socklen_t length = sizeof address;
  ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // Started last, because the thread uses the listener set up above.
  thread_ = std::thread([this] { serve(); });
}

RawServer::~RawServer() {
  stopping_.store(true);
  // The thread must have ended before the listener it polls is closed.
  thread_.join();
  ::close(listener_);
}

std::string RawServer::url(const std::string& path, const std::string& scheme) const {
  return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
}

void RawServer::serve() {
  while (!stopping_.load()) {
    pollfd waiting{listener_, POLLIN, 0};
    if (::poll(&waiting, 1, kPollMillis) <= 0) continue;
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    // The request head, read until its blank line (or the peer gives up).
    // A client that sends no HTTP (a TLS hello) gets its answer after a while.
    std::string request;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!stopping_.load() && request.find("\r\n\r\n") == std::string::npos &&
           request.size() < kMaxRequestHead && std::chrono::steady_clock::now() < giveUp) {
      pollfd readable{fd, POLLIN, 0};
      if (::poll(&readable, 1, kPollMillis) <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    // Counted before the callback runs, so a request whose answer stalls is already included.
    ++requests_;
    Connection connection(fd, stopping_);
    if (!stopping_.load()) answer_(connection, request);
    ::close(fd);
  }
}

}  // namespace engine::testing_support
