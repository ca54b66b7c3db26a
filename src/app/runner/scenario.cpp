/*
 * Turns scenario text into a list of commands without running them. parseScenario cuts the text
 * into numbered lines, parseCommandLine drops the comment and looks the first word up in the
 * syntax table, and readArguments checks the other words and fills the fields which that kind
 * uses. The first bad line ends the parse with a message and no commands, so a scenario is
 * accepted whole or not at all.
 */
#include "app/runner/scenario.h"

#include <array>
#include <charconv>
#include <cmath>
#include <span>

#include "app/shown_text.h"

namespace app {
namespace {

// One row per command: the word that selects it, its kind, and the usage quoted when the number of
// words is wrong.
struct CommandSyntax {
  const char* name;
  CommandKind kind;
  const char* usage;
};

// The count must match the rows: too small does not compile, and too large leaves rows with a null
// name, which the lookup by name cannot compare. A new kind also needs a case in readArguments.
constexpr std::array<CommandSyntax, 19> kSyntax{{
    {"wait", CommandKind::Wait, "wait SECONDS"},
    {"frames", CommandKind::Frames, "frames N"},
    {"tap", CommandKind::Tap, "tap TAG"},
    {"tap-at", CommandKind::TapAt, "tap-at X Y"},
    {"press", CommandKind::Press, "press TAG"},
    {"press-at", CommandKind::PressAt, "press-at X Y"},
    {"move-to", CommandKind::MoveTo, "move-to X Y"},
    {"release", CommandKind::Release, "release"},
    {"key", CommandKind::Key, "key NAME"},
    {"pad", CommandKind::Pad, "pad BUTTON"},
    {"background", CommandKind::Background, "background"},
    {"foreground", CommandKind::Foreground, "foreground"},
    {"control-sound", CommandKind::ControlSound, "control-sound N"},
    {"answer", CommandKind::Answer, "answer right|wrong"},
    {"autoplay", CommandKind::Autoplay, "autoplay PROBABILITY SECONDS [cycle]"},
    {"dump", CommandKind::Dump, "dump [TAG]"},
    {"store", CommandKind::Store, "store"},
    {"screenshot", CommandKind::Screenshot, "screenshot FILE"},
    {"quit", CommandKind::Quit, "quit"},
}};

struct KeyName {
  const char* name;
  std::optional<engine::FocusKey> key;  // nothing: the back key
};

using engine::FocusKey;

// Two names may share a key, as enter and space do. "back" has a row without a key so that it is
// told apart from an unknown word, which is an error.
constexpr std::array<KeyName, 15> kKeyNames{{
    {"left", FocusKey::Left},
    {"right", FocusKey::Right},
    {"up", FocusKey::Up},
    {"down", FocusKey::Down},
    {"tab", FocusKey::Next},
    {"shift-tab", FocusKey::Previous},
    {"enter", FocusKey::Press},
    {"space", FocusKey::Press},
    {"1", FocusKey::Choice1},
    {"2", FocusKey::Choice2},
    {"3", FocusKey::Choice3},
    {"4", FocusKey::Choice4},
    {"5", FocusKey::Choice5},
    {"m", FocusKey::Music},
    {"back", std::nullopt},
}};

constexpr std::array<KeyName, 7> kPadButtons{{
    {"up", FocusKey::Up},
    {"down", FocusKey::Down},
    {"left", FocusKey::Left},
    {"right", FocusKey::Right},
    {"a", FocusKey::Press},
    {"b", std::nullopt},
    {"start", FocusKey::Start},
}};

// Longer than any scenario needs; keeps "wait 1e9" from spinning for days.
constexpr double kMaxSeconds = 24 * 3600;
// 86400 seconds at 60 frames each give 5184000 frames, which fits an int.
constexpr int kMaxFrames = static_cast<int>(kMaxSeconds * 60);

// The carriage return counts as a blank, so lines ending in CR LF parse like those ending in LF.
// The line feed is left out because parseScenario has already cut the text there.
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Runs of blanks give no empty words: "tap  12" yields "tap" and "12". The words are views into
// the caller's text and must not outlive it.
std::vector<std::string_view> splitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isSpace(s[i])) ++i;
    const size_t start = i;
    while (i < s.size() && !isSpace(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// from_chars also reads "inf" and "nan", hence the test for a finite value. The whole word must be
// used up, so "1.5s" is refused.
std::optional<double> toNumber(std::string_view word) {
  double value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Takes a decimal integer with an optional minus; "1.5", "+3" and values beyond the range of int
// give nothing.
std::optional<int> toInt(std::string_view word) {
  int value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Both counts include the command's name, so "tap TAG" wants 2.
bool wantWords(const CommandSyntax& syntax, size_t got, size_t want, std::string* error) {
  if (got == want) return true;
  return fail(error, "expected " + quotedToken(syntax.usage));
}

// Both limits are allowed. `out` is written only on success.
bool readSeconds(std::string_view word, double* out, std::string* error) {
  const auto value = toNumber(word);
  if (!value || *value < 0 || *value > kMaxSeconds) {
    return fail(error, quotedToken(word) + " is not a number of seconds from 0 to 86400");
  }
  *out = *value;
  return true;
}

bool readInt(std::string_view word, const char* what, int* out, std::string* error) {
  const auto value = toInt(word);
  if (!value) return fail(error, quotedToken(word) + " is not " + what);
  *out = *value;
  return true;
}

bool readPoint(std::string_view x, std::string_view y, engine::Vec2* out, std::string* error) {
  const auto px = toNumber(x);
  const auto py = toNumber(y);
  if (!px || !py) {
    return fail(error, quotedToken(std::string(x) + " " + std::string(y)) + " is not a point X Y");
  }
  *out = {static_cast<float>(*px), static_cast<float>(*py)};
  return true;
}

// Fills the arguments of one command; the words include the command's name.
bool readArguments(const CommandSyntax& syntax, const std::vector<std::string_view>& words,
                   std::string_view restOfLine, Command& cmd, std::string* error) {
  const size_t n = words.size();
  switch (syntax.kind) {
    case CommandKind::Wait:
      // The count is checked first and && stops there on failure, so words[1] is not read when it
      // does not exist. The other cases keep this order too.
      return wantWords(syntax, n, 2, error) && readSeconds(words[1], &cmd.seconds, error);
    case CommandKind::Frames:
      if (!wantWords(syntax, n, 2, error) || !readInt(words[1], "a frame count", &cmd.count, error))
        return false;
      if (cmd.count < 0 || cmd.count > kMaxFrames)
        return fail(error, "the frame count must be from 0 to " + std::to_string(kMaxFrames));
      return true;
    case CommandKind::Tap:
    case CommandKind::Press: {
      int tag = 0;
      if (!wantWords(syntax, n, 2, error) || !readInt(words[1], "a tag", &tag, error)) return false;
      cmd.tag = tag;
      return true;
    }
    case CommandKind::TapAt:
    case CommandKind::PressAt:
    case CommandKind::MoveTo:
      return wantWords(syntax, n, 3, error) && readPoint(words[1], words[2], &cmd.point, error);
    case CommandKind::Key:
    case CommandKind::Pad: {
      if (!wantWords(syntax, n, 2, error)) return false;
      const bool pad = syntax.kind == CommandKind::Pad;
      // The two tables are arrays of different types because their sizes differ; as spans they can
      // share one conditional expression and one loop.
      for (const KeyName& known :
           pad ? std::span<const KeyName>(kPadButtons) : std::span<const KeyName>(kKeyNames)) {
        if (words[1] != known.name) continue;
        // Empty for "back" and for the pad's "b"; the command kind alone does not tell them from
        // the focus keys.
        cmd.focusKey = known.key;
        return true;
      }
      return fail(error, quotedToken(words[1]) +
                             (pad ? " is not a pad button: up, down, left, right, a, b, start"
                                  : " is not a key: left, right, up, down, tab, shift-tab, enter, "
                                    "space, 1 to 5, m, back"));
    }
    case CommandKind::ControlSound:
      // The number goes into `count`, the field that `frames` uses, but without a range check
      // beyond that of int.
      return wantWords(syntax, n, 2, error) &&
             readInt(words[1], "a 32-bit integer", &cmd.count, error);
    case CommandKind::Answer:
      if (n != 2 || (words[1] != "right" && words[1] != "wrong"))
        return fail(error, "expected \"answer right\" or \"answer wrong\"");
      cmd.right = words[1] == "right";
      return true;
    case CommandKind::Autoplay: {
      // A fourth word is accepted only if it is "cycle"; otherwise the check for 3 words fails and
      // reports the usage.
      if (n == 4 && words[3] == "cycle") {
        cmd.cycle = true;
      } else if (!wantWords(syntax, n, 3, error)) {
        return false;
      }
      const auto p = toNumber(words[1]);
      if (!p || *p < 0 || *p > 1)
        return fail(error, quotedToken(words[1]) + " is not a probability from 0 to 1");
      cmd.probability = *p;
      return readSeconds(words[2], &cmd.seconds, error);
    }
    case CommandKind::Dump:
      // Without a TAG the command's tag is left as it was, which is how a dump of everything
      // differs from one by tag.
      if (n == 1) return true;
      // The count is not 2 here, so this call fails and serves to word the message.
      if (n != 2) return wantWords(syntax, n, 2, error);
      {
        int tag = 0;
        if (!readInt(words[1], "a tag", &tag, error)) return false;
        cmd.tag = tag;
      }
      return true;
    case CommandKind::Screenshot:
      // The file is the rest of the line, so a path may hold spaces.
      cmd.file = std::string(trim(restOfLine));
      // The comment was cut off before this point, so a file name cannot hold a "#": "screenshot
      // a#b.png" names the file "a".
      if (cmd.file.empty()) return fail(error, "expected \"screenshot FILE\"");
      // The system would cut the name at the NUL and write another file.
      if (cmd.file.find('\0') != std::string::npos)
        return fail(error, quotedToken(cmd.file) + " is not a file name (it holds a NUL byte)");
      return true;
    case CommandKind::Release:
    case CommandKind::Background:
    case CommandKind::Foreground:
    case CommandKind::Store:
    case CommandKind::Quit:
      return wantWords(syntax, n, 1, error);
  }
  // Each case above returns, so only a kind without a case gets here.
  return fail(error, "unknown command");
}

}  // namespace

const char* commandName(CommandKind kind) {
  for (const auto& syntax : kSyntax) {
    if (syntax.kind == kind) return syntax.name;
  }
  return "?";
}

// Returns nothing both for a blank line and for a bad one; `isEmpty` tells them apart, and `error`
// is set only for the bad one. `isEmpty` must not be null, since it is written in either case.
std::optional<Command> parseCommandLine(std::string_view text, int line, bool* isEmpty,
                                        std::string* error) {
  if (const size_t hash = text.find('#'); hash != std::string_view::npos)
    text = text.substr(0, hash);
  text = trim(text);
  *isEmpty = text.empty();
  if (text.empty()) return std::nullopt;

  const auto words = splitWords(text);
  const CommandSyntax* syntax = nullptr;
  for (const auto& s : kSyntax) {
    if (words[0] == s.name) syntax = &s;
  }
  if (!syntax) {
    fail(error, "unknown command " + quotedToken(words[0]));
    return std::nullopt;
  }
  Command cmd;
  cmd.kind = syntax->kind;
  cmd.line = line;
  // The text is trimmed, so the first word starts at index 0 and its length is where the rest of
  // the line begins.
  if (!readArguments(*syntax, words, text.substr(words[0].size()), cmd, error)) return std::nullopt;
  return cmd;
}

std::optional<std::vector<Command>> parseScenario(std::string_view text, std::string* error) {
  std::vector<Command> commands;
  int line = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    ++line;
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view current = text.substr(pos, end - pos);
    // Steps over the line feed. On a last line without one this goes past the end, which also ends
    // the loop.
    pos = end + 1;
    bool isEmpty = false;
    std::string problem;
    auto cmd = parseCommandLine(current, line, &isEmpty, &problem);
    if (cmd) {
      commands.push_back(std::move(*cmd));
    } else if (!isEmpty) {
      fail(error, "line " + std::to_string(line) + ": " + problem);
      return std::nullopt;
    }
  }
  return commands;
}

}  // namespace app
