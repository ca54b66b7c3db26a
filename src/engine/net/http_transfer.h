// One GET on a libcurl easy handle: its options (http and https only, also
// after redirects; bounded redirects, time and body size), the body as it
// arrives, and the answer once the transfer has ended. Used by HttpClient's
// worker thread only; the request inside is handed back to the main thread.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/net/http_client.h"

namespace engine {

class HttpTransfer {
 public:
  struct Limits {
    long connectSeconds;
    long totalSeconds;
    size_t maxBodyBytes;
  };

  HttpTransfer(HttpRequest request, const Limits& limits);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  /// The easy handle (nullptr when libcurl could not make one).
  CURL* handle() const { return easy_; }
  /// Builds the answer from libcurl's result; call once, after the end.
  HttpResponse finish(CURLcode result);
  /// Gives the request (handler and keep-alive) to whoever delivers it.
  HttpRequest takeRequest() { return std::move(request_); }
  /// The place of the request among those sent (for ordered delivery).
  void setSequence(std::uint64_t sequence) { sequence_ = sequence; }
  std::uint64_t sequence() const { return sequence_; }

 private:
  std::uint64_t sequence_ = 0;
  static size_t onBody(char* data, size_t size, size_t count, void* self);

  HttpRequest request_;
  size_t maxBodyBytes_;
  CURL* easy_ = nullptr;
  std::vector<char> body_;
  bool bodyTooLarge_ = false;
  char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine
