// Command line of the desktop game (`tindrovel [options]`).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct DesktopOptions {
  int windowWidth = 1280;  // pixels
  int windowHeight = 720;
  bool fullscreen = false;
  std::string dataDir;       // empty: dataDirFromEnvironment()
  std::string resourcesDir;  // empty: the installed or built-in asset pack
  std::string hostFile;      // empty: every host method present, default answers
  /// A child's own folder under the data folder (already checked); empty: none.
  std::string profile;
  /// Write the history as CSV to this file and exit; empty: play.
  std::string exportHistory;
  std::string promoServer;  // empty: the build's promotion server
  /// Ends the game after this many seconds of real time (scripted checks).
  std::optional<double> quitAfterSeconds;
  /// The game's log lines on standard error too, not only in the log file.
  bool verbose = false;
  bool help = false;
  bool version = false;
};

/// Parses the arguments without the program name. Both "--opt VALUE" and
/// "--opt=VALUE" are accepted. On a bad option returns nothing and sets
/// `error` to a message naming it.
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& args,
                                                  std::string* error);

/// The text of --help.
const char* desktopUsage();

/// The writable folder when --data is not given: $XDG_DATA_HOME/tindrovel
/// when that variable holds an absolute path, else $HOME/.local/share/tindrovel;
/// "" when neither is usable. Arguments are the variables' values or null.
std::string dataDirFromEnvironment(const char* xdgDataHome, const char* home);

}  // namespace app
