#include "engine/net/http_transfer.h"

#include <regex>
#include <string>

namespace engine {
namespace {

// libcurl says how long it tried ("... after 3 ms: ...", "timed out after
// 30001 milliseconds ..."): a figure that changes from run to run. The game
// logs error texts, and a replay's trace must not change with the machine.
std::string withoutTimings(std::string text) {
  static const std::regex kTiming(" after [0-9]+ (ms|milliseconds)");
  return std::regex_replace(text, kTiming, "");
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request, const Limits& limits)
    : request_(std::move(request)), maxBodyBytes_(limits.maxBodyBytes), easy_(curl_easy_init()) {
  if (!easy_) return;
  curl_easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
  curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT, limits.totalSeconds);
  // Fails early when the server announces a longer body; onBody catches the
  // rest (no length given, or a server that sends more than it announced).
  curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, "tindrovel");
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpTransfer::onBody);
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
}

HttpTransfer::~HttpTransfer() {
  if (easy_) curl_easy_cleanup(easy_);
}

size_t HttpTransfer::onBody(char* data, size_t size, size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  const size_t bytes = size * count;
  if (bytes > transfer->maxBodyBytes_ - transfer->body_.size()) {
    transfer->bodyTooLarge_ = true;
    return 0;  // anything but `bytes` makes libcurl fail the transfer
  }
  transfer->body_.insert(transfer->body_.end(), data, data + bytes);
  return bytes;
}

HttpResponse HttpTransfer::finish(CURLcode result) {
  HttpResponse response;
  response.url = request_.url;
  response.label = request_.label;
  if (easy_) curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
  response.succeeded = result == CURLE_OK && response.status >= 200 && response.status < 300;
  if (bodyTooLarge_ || result == CURLE_FILESIZE_EXCEEDED) {
    response.error = "body larger than " + std::to_string(maxBodyBytes_) + " bytes";
    body_.clear();
  } else if (result != CURLE_OK) {
    response.error =
        withoutTimings(errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(result));
  } else if (!response.succeeded) {
    response.error = "HTTP status " + std::to_string(response.status);
  }
  // A failed transfer keeps what arrived: a caller may still look at it.
  response.body = std::move(body_);
  return response;
}

}  // namespace engine
