// promo-server: the local promotion server (see promo_server.h).
//
//   promo-server [--folder DIR] [--port N] [--slow MS] [--error STATUS]
//                [--short | --broken | --endless] [--icon-bytes N] [--quit-after S]
//
// Prints "promo-server: serving DIR on http://127.0.0.1:PORT/" once it
// listens, then serves until SIGINT or SIGTERM (or --quit-after seconds).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "promo_server.h"

#ifndef TINDROVEL_PROMO_SAMPLE_DIR
// This fallback is a relative path, so it depends on the folder the program is started from.
#define TINDROVEL_PROMO_SAMPLE_DIR "resources/promo"
#endif

namespace {

// Shared between the signal handler and the main loop; volatile std::sig_atomic_t is a type that a
// handler may write safely.
volatile std::sig_atomic_t stopRequested = 0;

void onSignal(int) {
  stopRequested = 1;
}

const char* kUsage =
    "usage: promo-server [options]\n"
    "  --folder DIR     list.json and icons/ (default the asset pack's sample)\n"
    "  --port N         port on 127.0.0.1 (default 8642; 0 picks a free one)\n"
    "  --slow MS        every answer waits MS milliseconds first\n"
    "  --error STATUS   the list answers with this HTTP status\n"
    "  --short          the list answers \"[]\"\n"
    "  --broken         the list answers half of itself\n"
    "  --endless        the list never ends\n"
    "  --icon-bytes N   icons are cut to N bytes\n"
    "  --quit-after S   stop after S seconds\n";

// Accepts a whole decimal number from low to high and leaves *out alone otherwise. "80x" fails on
// its tail and "" for having no digits; a number too big for long is clamped by strtol and then
// falls outside the range.
bool number(const char* text, int low, int high, int* out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return false;
  *out = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  promo::ServerOptions options;
  options.folder = TINDROVEL_PROMO_SAMPLE_DIR;
  options.port = 8642;
  // Negative means no time limit, while --quit-after 0 stops on the first pass of the loop below.
  int quitAfter = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    // The next argument, or null at the end of the line. Options without a value are compared
    // before the null test, so they also work as the last argument.
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    bool ok = true;
    if (name == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (name == "--short") {
      options.shortList = true;
    } else if (name == "--broken") {
      options.brokenList = true;
    } else if (name == "--endless") {
      options.endlessList = true;
    } else if (value == nullptr) {
      ok = false;
    } else if (name == "--folder") {
      options.folder = value;
      // Steps over the value, which would otherwise be read as an option itself.
      ++i;
    } else if (name == "--port") {
      ok = number(value, 0, 65535, &options.port);
      ++i;
    } else if (name == "--slow") {
      ok = number(value, 0, 600000, &options.delayMilliseconds);
      ++i;
    } else if (name == "--error") {
      ok = number(value, 400, 599, &options.errorStatus);
      ++i;
    } else if (name == "--icon-bytes") {
      ok = number(value, 1, 1 << 30, &options.iconBytes);
      ++i;
    } else if (name == "--quit-after") {
      ok = number(value, 0, 86400, &quitAfter);
      ++i;
    } else {
      ok = false;
    }
    if (!ok) {
      std::fprintf(stderr, "promo-server: bad option %s\n%s", name.c_str(), kUsage);
      // Status 2 marks a bad command line; 1 is kept for a server that cannot listen.
      return 2;
    }
  }

  promo::PromoServer server(options);
  if (!server.start()) {
    std::fprintf(stderr, "promo-server: cannot listen on 127.0.0.1:%d\n", options.port);
    return 1;
  }
  // The address comes from the server because options.port may be 0, the request for a free port.
  std::printf("promo-server: serving %s on %s\n", options.folder.c_str(),
              server.baseAddress().c_str());
  // Output to a pipe is buffered in blocks, so without the flush a program waiting for this line
  // might not see it while the server runs.
  std::fflush(stdout);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  const auto started = std::chrono::steady_clock::now();
  while (!stopRequested) {
    // The steady clock keeps the time limit right even when the system time is changed.
    if (quitAfter >= 0 &&
        std::chrono::steady_clock::now() - started >= std::chrono::seconds(quitAfter)) {
      break;
    }
    // Sets how late a stop can be noticed: the flag and the time limit are looked at about every
    // 50 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Stopping happens here and not in the handler, where very few calls are allowed.
  server.stop();
  return 0;
}
