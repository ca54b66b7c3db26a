/*
 * Checks the scenario parser first on single lines and then on whole texts. Table-driven suites
 * hand one line to parseCommandLine and look at the kind of command, a part of the message or the
 * full message. Plain tests then read the arguments that a parsed command carries. The last group
 * passes text of several lines to parseScenario, where line numbers, skipped lines and the report
 * of the first mistake come into play. Success or failure is told by whether the returned value is
 * present, while the message and the empty-line flag are written through pointers.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/runner/scenario.h"
#include "support/case_name.h"

namespace app {
namespace {

struct GoodLine {
  const char* text;
  CommandKind kind;
};

class ScenarioLine : public testing::TestWithParam<GoodLine> {};

TEST_P(ScenarioLine, ParsesToItsCommand) {
  // Starts as true so that the check below proves the parser cleared it for a line that holds a
  // command.
  bool isEmpty = true;
  std::string error;
  // The line number 7 is handed in by the caller and must come back unchanged in the command.
  const auto cmd = parseCommandLine(GetParam().text, 7, &isEmpty, &error);
  // Ends the test on failure, since the checks below read through the optional, which must hold a
  // value for that.
  ASSERT_TRUE(cmd.has_value()) << error;
  EXPECT_EQ(cmd->kind, GetParam().kind);
  EXPECT_EQ(cmd->line, 7);
  EXPECT_FALSE(isEmpty);
}

// Some rows cover the edges of a line: leading blanks and a tab, a comment after the arguments,
// and the carriage return of a Windows line ending must not disturb the command. The optional
// words are tried both ways, dump with and without a tag and autoplay with and without cycle.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, ScenarioLine,
    testing::Values(
        GoodLine{"wait 1.5", CommandKind::Wait}, GoodLine{"frames 10", CommandKind::Frames},
        GoodLine{"tap 249", CommandKind::Tap}, GoodLine{"tap-at 480 270", CommandKind::TapAt},
        GoodLine{"press 102", CommandKind::Press}, GoodLine{"press-at 1 2", CommandKind::PressAt},
        GoodLine{"move-to -5 3.25", CommandKind::MoveTo}, GoodLine{"release", CommandKind::Release},
        GoodLine{"key back", CommandKind::Key}, GoodLine{"key shift-tab", CommandKind::Key},
        GoodLine{"key 5", CommandKind::Key}, GoodLine{"pad start", CommandKind::Pad},
        GoodLine{"background", CommandKind::Background},
        GoodLine{"foreground", CommandKind::Foreground},
        GoodLine{"control-sound 0", CommandKind::ControlSound},
        GoodLine{"answer right", CommandKind::Answer},
        GoodLine{"autoplay 0.8 120", CommandKind::Autoplay},
        GoodLine{"autoplay 0.7 600 cycle", CommandKind::Autoplay},
        GoodLine{"dump", CommandKind::Dump}, GoodLine{"dump 9", CommandKind::Dump},
        GoodLine{"store", CommandKind::Store},
        GoodLine{"screenshot out/home.png", CommandKind::Screenshot},
        GoodLine{"quit", CommandKind::Quit},
        GoodLine{"  \ttap 1  # with a comment", CommandKind::Tap},
        GoodLine{"wait 2\r", CommandKind::Wait}),
    tindrovel_testing::NameFrom<&GoodLine::text>{});

struct BadLine {
  const char* text;
  const char* problem;  // a part of the message
};

class BadScenarioLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadScenarioLine, IsRefusedWithAMessageNamingTheProblem) {
  bool isEmpty = true;
  std::string error;
  const auto cmd = parseCommandLine(GetParam().text, 1, &isEmpty, &error);
  EXPECT_FALSE(cmd.has_value());
  // A refused line still counts as not empty, so a caller can tell a mistake from a blank line.
  EXPECT_FALSE(isEmpty);
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// A wrong number of words is answered with the usage form, so "wait 1 2" gives "wait SECONDS",
// while "wait soon" has the right count and is told that its word is not a number of seconds.
// Command names are case-sensitive, as "Tap" shows. The value 1e9 is well formed but above the
// limit of 86400 seconds, and 99999999999 is made of digits but does not fit in 32 bits. In
// "autoplay 0.5 cycle" the last word stands where the seconds belong and is refused as a number.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadScenarioLine,
    testing::Values(BadLine{"jump 3", "unknown command \"jump\""},
                    BadLine{"Tap 249", "unknown command"}, BadLine{"wait", "wait SECONDS"},
                    BadLine{"wait -1", "not a number of seconds"},
                    BadLine{"wait soon", "not a number of seconds"},
                    BadLine{"wait nan", "not a number of seconds"},
                    BadLine{"wait 1e9", "not a number of seconds"},
                    BadLine{"wait 1 2", "wait SECONDS"}, BadLine{"frames -3", "frame count"},
                    BadLine{"frames 2.5", "not a frame count"}, BadLine{"tap", "tap TAG"},
                    BadLine{"tap home", "not a tag"}, BadLine{"tap 99999999999", "not a tag"},
                    BadLine{"tap-at 3", "tap-at X Y"}, BadLine{"tap-at x 3", "not a point"},
                    BadLine{"release now", "\"release\""}, BadLine{"key", "key NAME"},
                    BadLine{"key f1", "\"f1\" is not a key"}, BadLine{"key 6", "is not a key"},
                    BadLine{"key tab tab", "key NAME"}, BadLine{"pad x", "is not a pad button"},
                    BadLine{"pad", "pad BUTTON"}, BadLine{"control-sound", "control-sound N"},
                    BadLine{"control-sound on", "not a 32-bit integer"},
                    BadLine{"answer", "answer right"}, BadLine{"answer maybe", "answer right"},
                    BadLine{"autoplay 1.5 10", "probability"},
                    BadLine{"autoplay 0.5", "autoplay PROBABILITY SECONDS"},
                    BadLine{"autoplay 0.5 10 forever", "autoplay PROBABILITY SECONDS [cycle]"},
                    BadLine{"autoplay 0.5 cycle", "not a number of seconds"},
                    BadLine{"autoplay 0.5 10 cycle cycle", "autoplay PROBABILITY SECONDS [cycle]"},
                    BadLine{"dump 1 2", "dump [TAG]"}, BadLine{"screenshot", "screenshot FILE"},
                    BadLine{"quit 0", "\"quit\""}),
    tindrovel_testing::NameFrom<&BadLine::text>{});

// The line is a std::string because two cases hold a NUL byte, at which a plain C string would
// end.
struct EchoCase {
  const char* name;
  std::string line;
  std::string error;
};

class ScenarioEcho : public testing::TestWithParam<EchoCase> {};

TEST_P(ScenarioEcho, ShowsTheTokenReadably) {
  bool isEmpty = true;
  std::string error;
  EXPECT_FALSE(parseCommandLine(GetParam().line, 1, &isEmpty, &error));
  // Compares the whole message, not a part of it, so that quotes, escapes and the cut are checked
  // to the last character.
  EXPECT_EQ(error, GetParam().error);
}

// The lengths 6 and 18 count the NUL byte, which would otherwise end the text early. Control bytes
// are expected as a backslash, an x and two hex digits. Of the 5000 nines the first 80 are shown,
// followed by three dots.
INSTANTIATE_TEST_SUITE_P(
    Tokens, ScenarioEcho,
    testing::Values(
        EchoCase{"nul_in_a_command", std::string("ta\0p 1", 6), "unknown command \"ta\\x00p\""},
        EchoCase{"escape_in_a_tag", "tap \x1b[2J", "\"\\x1b[2J\" is not a tag"},
        EchoCase{"nul_in_a_screenshot_file", std::string("screenshot a\0b.png", 18),
                 "\"a\\x00b.png\" is not a file name (it holds a NUL byte)"},
        EchoCase{"long_token_is_cut", "wait " + std::string(5000, '9'),
                 "\"" + std::string(80, '9') + "...\" is not a number of seconds from 0 to 86400"}),
    [](const testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.name); });

TEST(ScenarioLineArguments, CarryTheirValues) {
  bool isEmpty = false;
  std::string error;
  auto cmd = parseCommandLine("autoplay 0.25 30", 1, &isEmpty, &error);
  ASSERT_TRUE(cmd);
  EXPECT_DOUBLE_EQ(cmd->probability, 0.25);
  EXPECT_DOUBLE_EQ(cmd->seconds, 30);
  EXPECT_FALSE(cmd->cycle);

  cmd = parseCommandLine("autoplay 0.7 600 cycle", 1, &isEmpty, &error);
  ASSERT_TRUE(cmd);
  EXPECT_DOUBLE_EQ(cmd->probability, 0.7);
  EXPECT_DOUBLE_EQ(cmd->seconds, 600);
  EXPECT_TRUE(cmd->cycle);

  cmd = parseCommandLine("move-to 12.5 -4", 1, &isEmpty, &error);
  ASSERT_TRUE(cmd);
  // Both numbers have an exact binary form, so the floats can be compared for equality.
  EXPECT_EQ(cmd->point, engine::Vec2(12.5f, -4.0f));

  cmd = parseCommandLine("answer wrong", 1, &isEmpty, &error);
  ASSERT_TRUE(cmd);
  EXPECT_FALSE(cmd->right);

  cmd = parseCommandLine("dump", 1, &isEmpty, &error);
  ASSERT_TRUE(cmd);
  // Without a tag the optional stays empty, so no integer has to stand for "no tag".
  EXPECT_FALSE(cmd->tag.has_value());

  cmd = parseCommandLine("dump 102", 1, &isEmpty, &error);
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->tag, 102);

  cmd = parseCommandLine("control-sound -7", 1, &isEmpty, &error);
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->count, -7);
}

TEST(ScenarioLineArguments, ScreenshotTakesTheRestOfTheLineAsItsFile) {
  bool isEmpty = false;
  std::string error;
  const auto cmd = parseCommandLine("screenshot  my shots/home menu.png  ", 1, &isEmpty, &error);
  ASSERT_TRUE(cmd);
  // The blanks before and after the name are trimmed, while the single spaces inside it are kept,
  // because the name is not split into words.
  EXPECT_EQ(cmd->file, "my shots/home menu.png");
}

TEST(ScenarioText, SkipsBlankLinesAndCommentsAndNumbersLinesFromOne) {
  std::string error;
  const auto commands = parseScenario("# start\n\nwait 1\n   \n# tap it\ntap 249\nquit", &error);
  ASSERT_TRUE(commands) << error;
  ASSERT_EQ(commands->size(), 3u);
  EXPECT_EQ((*commands)[0].line, 3);
  EXPECT_EQ((*commands)[1].line, 6);
  EXPECT_EQ((*commands)[2].line, 7);
}

TEST(ScenarioText, WithWindowsLineEndingsParses) {
  std::string error;
  const auto commands = parseScenario("wait 1\r\ntap 3\r\n", &error);
  ASSERT_TRUE(commands) << error;
  // The newline at the end of the text must not add a third command.
  EXPECT_EQ(commands->size(), 2u);
}

TEST(ScenarioText, ThatIsEmptyHasNoCommands) {
  std::string error;
  const auto commands = parseScenario("", &error);
  // Empty text is a success with an empty list, unlike a failure, which returns no list.
  ASSERT_TRUE(commands);
  EXPECT_TRUE(commands->empty());
}

TEST(ScenarioText, NamesTheFirstBadLine) {
  std::string error;
  EXPECT_FALSE(parseScenario("wait 1\n\ntap\nfly\n", &error));
  EXPECT_EQ(error, "line 3: expected \"tap TAG\"");
}

}  // namespace
}  // namespace app
