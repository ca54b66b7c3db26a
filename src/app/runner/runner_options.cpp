/*
 * Parses the headless runner's command line into RunnerOptions. The loop takes one option at a
 * time from ArgumentReader, matches its name and reads or refuses a value through two lambdas that
 * also word the error; the first failure ends the parse with no result. A repeated option
 * overwrites the earlier value. Whether files and folders exist is not looked at here but left to
 * the caller.
 */
#include "app/runner/runner_options.h"

#include <charconv>

#include "app/argument_reader.h"
#include "app/shown_text.h"

namespace app {
namespace {

constexpr int kMaxScreenSide = 16384;

// Returns false so that a caller can report and fail in one expression. A null `error` drops the
// message.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Succeeds only if the number takes up the whole text: "12px" stops at the "p" and fails, as do a
// leading space or plus and a value too large for T. `out` may already be written by then, so use
// it only after true.
template <class T>
bool parseWhole(std::string_view text, T* out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

bool isPromoServerAddress(const std::string& url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// Splits at the first lower-case "x": "960x540" gives 960 and 540, while "960X540" and "960x540x2"
// fail. The outputs stay untouched on failure.
bool parseScreenSize(const std::string& text, int* width, int* height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  if (!parseWhole(std::string_view(text).substr(0, x), &w) ||
      !parseWhole(std::string_view(text).substr(x + 1), &h)) {
    return false;
  }
  if (w < 1 || h < 1 || w > kMaxScreenSide || h > kMaxScreenSide) return false;
  *width = w;
  *height = h;
  return true;
}

std::optional<RunnerOptions> parseRunnerOptions(const std::vector<std::string>& arguments,
                                                std::string* error) {
  RunnerOptions options;
  ArgumentReader args(arguments);
  while (args.next()) {
    const std::string& name = args.name();
    const std::string arg = shownToken(name);

    // An empty value is refused like a missing one, because an empty field in RunnerOptions means
    // that the option was not given.
    auto value = [&](std::string* out) {
      const auto given = args.value();
      if (!given || given->empty()) return fail(error, "option " + arg + " needs a value");
      *out = *given;
      return true;
    };
    auto noValue = [&]() {
      return !args.hasInlineValue() || fail(error, "option " + arg + " takes no value");
    };

    bool ok = true;
    if (name == "--data") {
      ok = value(&options.dataDir);
    } else if (name == "--keep-data") {
      ok = noValue();
      options.keepData = true;
    } else if (name == "--resources") {
      ok = value(&options.resourcesDir);
    } else if (name == "--screen") {
      std::string size;
      ok = value(&size);
      if (ok && !parseScreenSize(size, &options.screenWidth, &options.screenHeight)) {
        ok =
            fail(error, "option --screen: " + quotedToken(size) + " is not WIDTHxHEIGHT in pixels");
      }
    } else if (name == "--host") {
      ok = value(&options.hostFile);
    } else if (name == "--no-host") {
      ok = noValue();
      options.noHost = true;
    } else if (name == "--promo-server") {
      ok = value(&options.promoServer);
      if (ok && !isPromoServerAddress(options.promoServer)) {
        ok = fail(error, "option --promo-server: " + quotedToken(options.promoServer) +
                             " is not an http:// or https:// address");
      }
    } else if (name == "--clock") {
      std::string text;
      ok = value(&text);
      std::int64_t epoch = 0;
      // The signed parse accepts a minus sign, so negative values need their own check.
      if (ok && (!parseWhole(std::string_view(text), &epoch) || epoch < 0)) {
        ok = fail(error, "option --clock: " + quotedToken(text) +
                             " is not a number of seconds since 1970");
      }
      // Left unset without the option, which keeps a clock starting at 0 apart from no choice at
      // all.
      if (ok) options.clockEpoch = epoch;
    } else if (name == "--scenario") {
      ok = value(&options.scenario);
    } else if (name == "--trace") {
      ok = value(&options.trace);
    } else if (name == "--help" || name == "-h") {
      // Does not end the loop, so a bad option after --help is still an error.
      ok = noValue();
      options.help = true;
    } else {
      ok = fail(error, "unknown option " + arg);
    }
    if (!ok) return std::nullopt;
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (options.noHost && !options.hostFile.empty()) {
    fail(error, "options --host and --no-host exclude each other");
    return std::nullopt;
  }
  return options;
}

// The defaults named in this text repeat those of RunnerOptions, so change both together.
const char* runnerUsage() {
  return "usage: tindrovel --headless [options]\n"
         "  --data DIR          writable folder (default: a new temporary folder)\n"
         "  --keep-data         keep the temporary folder at exit\n"
         "  --resources DIR     asset-store root (default: the built-in asset pack)\n"
         "  --screen WxH        screen size in pixels (default: 960x540)\n"
         "  --host FILE         host file: missing host methods and answers (JSON)\n"
         "  --no-host           every host method missing\n"
         "  --promo-server URL  promotion server base address\n"
         "  --clock EPOCH       wall clock starts at EPOCH seconds since 1970 (UTC)\n"
         "  --scenario FILE     scenario to run ('-': standard input)\n"
         "  --trace FILE        trace as JSON lines ('-': standard output)\n"
         "  --help              show this text and exit\n"
         "See docs/scenarios.md for the scenario commands and trace events.\n";
}

}  // namespace app
