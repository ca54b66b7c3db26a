/*
 * Turns the command line into a DesktopOptions, one option at a time, and gives up at the first
 * one that is wrong. Values are checked before they are stored, and messages quote the player's
 * own text through shownToken(). The --help text lives here too and has to be kept in step with
 * the parser's branches. The default data folder is worked out from environment values that the
 * caller hands in.
 */
#include "app/desktop/desktop_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "app/argument_reader.h"
#include "app/profile_folder.h"
#include "app/runner/runner_options.h"
#include "app/shown_text.h"

namespace app {
namespace {

// Takes the whole text or nothing: "1.5" gives 1.5, while "1.5s" fails because strtod stops at the
// s. The result is written only on success.
bool parseSeconds(const std::string& text, double* seconds) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on overflow, as for "1e999", but does not clear it, so a value left by an
  // earlier call would look like a failure.
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  // The isfinite test is needed because strtod accepts "nan" and "inf"; nan would also slip past
  // the test for negative numbers.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0.0) {
    return false;
  }
  *seconds = v;
  return true;
}

}  // namespace

// A repeated option overwrites the earlier value, so the last one wins. What was filled in before
// a bad option is dropped with the local options.
std::optional<DesktopOptions> parseDesktopOptions(const std::vector<std::string>& arguments,
                                                  std::string* error) {
  DesktopOptions options;
  // The caller may pass a null `error`; then the empty result alone tells of the failure.
  auto fail = [&](const std::string& message) -> std::optional<DesktopOptions> {
    if (error) *error = message;
    return std::nullopt;
  };

  ArgumentReader args(arguments);
  while (args.next()) {
    const std::string& name = args.name();
    if (name == "--help" || name == "-h") {
      if (args.hasInlineValue()) return fail(shownToken(name) + " takes no value");
      // Parsing goes on after --help, so a bad option later on the line still fails the whole
      // call.
      options.help = true;
    } else if (name == "--version") {
      if (args.hasInlineValue()) return fail(shownToken(name) + " takes no value");
      options.version = true;
    } else if (name == "--verbose") {
      if (args.hasInlineValue()) return fail(shownToken(name) + " takes no value");
      options.verbose = true;
    } else if (name == "--fullscreen") {
      if (args.hasInlineValue()) return fail(shownToken(name) + " takes no value");
      options.fullscreen = true;
    } else if (name == "--window") {
      auto v = args.value();
      if (!v) return fail("--window needs a size WxH");
      if (!parseScreenSize(*v, &options.windowWidth, &options.windowHeight)) {
        return fail("--window: bad size '" + shownToken(*v) +
                    "' (expected WxH, for example 1280x720)");
      }
    } else if (name == "--data" || name == "--resources" || name == "--host") {
      auto v = args.value();
      // An empty path is refused because an empty string in DesktopOptions stands for the default,
      // and the option would then silently do nothing.
      if (!v || v->empty()) return fail(name + " needs a path");
      if (name == "--data") options.dataDir = *v;
      if (name == "--resources") options.resourcesDir = *v;
      if (name == "--host") options.hostFile = *v;
    } else if (name == "--profile") {
      auto v = args.value();
      if (!v) return fail("--profile needs a name");
      // An empty problem means the name can be used. The name becomes a folder under the data
      // folder, so it is checked before it is stored.
      const std::string problem = profileNameProblem(*v);
      if (!problem.empty()) {
        return fail("--profile: '" + shownToken(*v) + "' cannot be used: " + problem);
      }
      options.profile = *v;
    } else if (name == "--export-history") {
      auto v = args.value();
      if (!v || v->empty()) return fail("--export-history needs a file");
      options.exportHistory = *v;
    } else if (name == "--promo-server") {
      auto v = args.value();
      if (!v || !isPromoServerAddress(*v)) {
        return fail("--promo-server needs an http:// or https:// address");
      }
      options.promoServer = *v;
    } else if (name == "--quit-after") {
      auto v = args.value();
      double seconds = 0.0;
      if (!v || !parseSeconds(*v, &seconds)) {
        return fail("--quit-after needs a number of seconds, 0 or more");
      }
      // Zero is a valid time here, which is why the field is optional and does not use 0 to mean
      // no limit.
      options.quitAfterSeconds = seconds;
    } else {
      return fail("unknown option '" + shownToken(args.argument()) + "' (see --help)");
    }
  }
  return options;
}

// The result is a string literal: it stays valid for the whole run and must not be freed. The
// default window size is written out again in it and has to follow DesktopOptions.
const char* desktopUsage() {
  return "usage: tindrovel [options]\n"
         "       tindrovel --headless [runner options]   (see tindrovel --headless --help)\n"
         "       tindrovel --demo DIR\n"
         "\n"
         "Plays the game in a window.\n"
         "\n"
         "options:\n"
         "  --window WxH       window size in pixels (default 1280x720)\n"
         "  --fullscreen       start in full screen (F11 or Ctrl+F toggles it)\n"
         "  --data DIR         writable folder for the saved game\n"
         "                     (default $XDG_DATA_HOME/tindrovel or ~/.local/share/tindrovel)\n"
         "  --resources DIR    asset pack to play with (default the installed one)\n"
         "  --host FILE        host file: host methods to leave out and their answers\n"
         "  --profile NAME     play as this child: settings, scores and history of their\n"
         "                     own in DIR/profiles/NAME (letters, digits, - and _, at most 32)\n"
         "  --export-history FILE\n"
         "                     write the rounds played (of --profile's child) as CSV to FILE\n"
         "                     and exit\n"
         "  --promo-server URL base address of the promotion server (http or https)\n"
         "  --quit-after S     end the game after S seconds\n"
         "  --verbose          show the game's log here too (it is always written to\n"
         "                     tindrovel.log in the data folder)\n"
         "  --help             show this text and exit\n"
         "  --version          show the version and exit\n"
         "\n"
         "keys: Escape is the back key; F11 or Ctrl+F toggles full screen.\n"
         "  arrows, Tab, Shift+Tab  move the focus ring over the buttons and choices\n"
         "  Enter, Space            press what the ring is on\n"
         "  1 to 5                  pick a training's answer choices in reading order\n"
         "  M                       the music switch, where one shows\n"
         "gamepad: D-pad or left stick move the ring, A presses, B is back, Start\n"
         "  starts a training. The mouse clicks as a touch; the pointer is a hand\n"
         "  over what can be pressed.\n";
}

// For example, "/srv/data" as the first value gives "/srv/data/tindrovel". With "data", which is
// relative, the home value decides, and "/home/me" gives "/home/me/.local/share/tindrovel".
std::string dataDirFromEnvironment(const char* xdgDataHome, const char* home) {
  // The XDG rules: an unset, empty or relative value means the default.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/tindrovel";
  if (home && home[0] != '\0') return std::string(home) + "/.local/share/tindrovel";
  return {};
}

}  // namespace app
