// A scenario: the commands of a scenario file, one a line, checked before
// anything runs so that a typo on line 40 does not leave a half-played game.
// The commands are a public interface, documented in docs/scenarios.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/focus_key.h"

namespace app {

enum class CommandKind {
  Wait,          // wait S
  Frames,        // frames N
  Tap,           // tap TAG
  TapAt,         // tap-at X Y
  Press,         // press TAG
  PressAt,       // press-at X Y
  MoveTo,        // move-to X Y
  Release,       // release
  Key,           // key NAME
  Pad,           // pad BUTTON
  Background,    // background
  Foreground,    // foreground
  ControlSound,  // control-sound N
  Answer,        // answer right | answer wrong
  Autoplay,      // autoplay P S [cycle]
  Dump,          // dump [TAG]
  Store,         // store
  Screenshot,    // screenshot FILE
  Quit,          // quit
};

struct Command {
  CommandKind kind = CommandKind::Quit;
  int line = 0;            // 1-based line of the scenario file
  double seconds = 0;      // wait, autoplay
  int count = 0;           // frames, control-sound
  std::optional<int> tag;  // tap, press, dump TAG
  engine::Vec2 point;      // tap-at, press-at, move-to
  bool right = true;       // answer
  double probability = 1;  // autoplay
  bool cycle = false;      // autoplay ... cycle
  std::string file;        // screenshot
  /// key, pad: the key of the focus navigator; nothing for the back key,
  /// which goes to the game's key listeners as code 6 (`key back`, `pad b`).
  std::optional<engine::FocusKey> focusKey;
};

/// The word that starts the command's line ("tap-at", "key", ...).
const char* commandName(CommandKind kind);

/// Parses one line (comments and blank lines give nothing). On a bad line
/// returns nothing and sets `error` to a message without the line number.
std::optional<Command> parseCommandLine(std::string_view text, int line, bool* isEmpty,
                                        std::string* error);

/// Parses a whole scenario. On the first bad line returns nothing and sets
/// `error` to "line N: <problem>".
std::optional<std::vector<Command>> parseScenario(std::string_view text, std::string* error);

}  // namespace app
