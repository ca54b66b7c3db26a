// Command line of the headless runner (`tindrovel --headless [options]`).
// A public interface, documented in docs/scenarios.md.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RunnerOptions {
  std::string dataDir;       // empty: a new temporary folder
  bool keepData = false;     // keep that temporary folder at exit
  std::string resourcesDir;  // empty: the built-in asset pack
  int screenWidth = 960;     // pixels
  int screenHeight = 540;
  std::string hostFile;     // empty: every host method present, default answers
  bool noHost = false;      // every host method missing
  std::string promoServer;  // empty: the build's default
  std::optional<std::int64_t> clockEpoch;
  std::string scenario;  // empty: no commands; "-": standard input
  std::string trace;     // empty: no trace file; "-": standard output
  bool help = false;
};

/// Parses the runner's arguments (without the program name and "--headless").
/// Both "--opt VALUE" and "--opt=VALUE" are accepted. On a bad option returns
/// nothing and sets `error` to a message naming it.
std::optional<RunnerOptions> parseRunnerOptions(const std::vector<std::string>& args,
                                                std::string* error);

/// Parses "WxH" (each from 1 to 16384).
bool parseScreenSize(const std::string& text, int* width, int* height);
/// Whether `url` may be the promotion server's base address: http or https.
bool isPromoServerAddress(const std::string& url);

/// The usage text of --headless --help.
const char* runnerUsage();

}  // namespace app
