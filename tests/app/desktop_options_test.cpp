/*
 * Checks the desktop program's command line parser and its choice of data folder. The parser takes
 * the arguments and either returns the filled-in options or returns nothing and puts a message for
 * the player into the error string. The tests go through the defaults, both ways of writing a
 * value, refusals and the wording of messages. The folder function takes the two environment
 * values as parameters, so its cases don't touch the real environment.
 */
#include "app/desktop/desktop_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_name.h"

namespace app {
namespace {

TEST(DesktopOptionsTest, DefaultsToA1280By720WindowWithNothingElseSet) {
  std::string error;
  auto options = parseDesktopOptions({}, &error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->windowWidth, 1280);
  EXPECT_EQ(options->windowHeight, 720);
  EXPECT_FALSE(options->fullscreen);
  EXPECT_TRUE(options->dataDir.empty());
  EXPECT_TRUE(options->resourcesDir.empty());
  EXPECT_TRUE(options->hostFile.empty());
  EXPECT_TRUE(options->promoServer.empty());
  // Stays unset rather than 0, so that no limit can be told from a limit of zero seconds.
  EXPECT_FALSE(options->quitAfterSeconds.has_value());
  EXPECT_FALSE(options->verbose);
  EXPECT_FALSE(options->help);
  EXPECT_FALSE(options->version);
}

// The first list gives each value as an argument of its own, the second joins it with an equals
// sign. Both must fill the options alike; --fullscreen and --verbose take no value and look the
// same in both.
TEST(DesktopOptionsTest, ReadsEveryOptionInBothSpellings) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--window", "800x600", "--fullscreen", "--data", "/d", "--resources", "/r", "--host",
            "h.json", "--quit-after", "2.5", "--verbose", "--promo-server", "http://127.0.0.1:9/",
            "--profile", "Anna-2", "--export-history", "h.csv"},
           {"--window=800x600", "--fullscreen", "--data=/d", "--resources=/r", "--host=h.json",
            "--quit-after=2.5", "--verbose", "--promo-server=http://127.0.0.1:9/",
            "--profile=Anna-2", "--export-history=h.csv"}}) {
    std::string error;
    auto options = parseDesktopOptions(args, &error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->windowWidth, 800);
    EXPECT_EQ(options->windowHeight, 600);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_EQ(options->dataDir, "/d");
    EXPECT_EQ(options->resourcesDir, "/r");
    EXPECT_EQ(options->hostFile, "h.json");
    EXPECT_EQ(options->promoServer, "http://127.0.0.1:9/");
    // Stops the test before the next line reads the value, which is undefined for an empty
    // optional.
    ASSERT_TRUE(options->quitAfterSeconds.has_value());
    EXPECT_DOUBLE_EQ(*options->quitAfterSeconds, 2.5);
    EXPECT_EQ(options->profile, "Anna-2");
    EXPECT_EQ(options->exportHistory, "h.csv");
    EXPECT_TRUE(options->verbose);
  }
}

TEST(DesktopOptionsTest, HelpAndVersionAreFlags) {
  std::string error;
  EXPECT_TRUE(parseDesktopOptions({"--help"}, &error)->help);
  EXPECT_TRUE(parseDesktopOptions({"-h"}, &error)->help);
  EXPECT_TRUE(parseDesktopOptions({"--version"}, &error)->version);
}

// A command line to refuse and a piece of text its message must contain. It is searched for, not
// compared whole, so the rest of the wording may change.
struct BadCase {
  std::vector<std::string> args;
  std::string errorMentions;
};

class DesktopOptionsRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(DesktopOptionsRefusal, NamesTheBadOption) {
  std::string error;
  EXPECT_FALSE(parseDesktopOptions(GetParam().args, &error).has_value());
  EXPECT_NE(error.find(GetParam().errorMentions), std::string::npos) << error;
}

// The sizes cover a missing height, a zero, a negative and one too large. An empty value as in
// "--data=" is refused like a missing one, a flag refuses any value, and a bare word is not taken
// for a file. "nan" is there because a number parser may accept it, and a plain check for less
// than zero would let it through.
INSTANTIATE_TEST_SUITE_P(
    BadCommandLines, DesktopOptionsRefusal,
    ::testing::Values(BadCase{{"--frobnicate"}, "--frobnicate"}, BadCase{{"--window"}, "--window"},
                      BadCase{{"--window", "800"}, "800"}, BadCase{{"--window", "0x600"}, "0x600"},
                      BadCase{{"--window", "-800x600"}, "-800x600"},
                      BadCase{{"--window", "99999x600"}, "99999x600"},
                      BadCase{{"--data"}, "--data"}, BadCase{{"--data="}, "--data"},
                      BadCase{{"--host"}, "--host"}, BadCase{{"--promo-server"}, "--promo-server"},
                      BadCase{{"--promo-server", "file:///etc/passwd"}, "--promo-server"},
                      BadCase{{"--quit-after", "soon"}, "--quit-after"},
                      BadCase{{"--quit-after", "-1"}, "--quit-after"},
                      BadCase{{"--quit-after", "nan"}, "--quit-after"},
                      BadCase{{"--fullscreen=yes"}, "--fullscreen"},
                      BadCase{{"--profile"}, "--profile needs a name"},
                      BadCase{{"--profile", "../ben"}, "'../ben' cannot be used: a profile name"},
                      BadCase{{"--profile="}, "cannot be empty"},
                      BadCase{{"--export-history"}, "--export-history needs a file"},
                      BadCase{{"--export-history="}, "--export-history needs a file"},
                      BadCase{{"--verbose=1"}, "--verbose"}, BadCase{{"game.json"}, "game.json"}),
    tindrovel_testing::NameFrom<&BadCase::args>{});

TEST(DesktopOptionsTest, EchoesABadArgumentReadably) {
  std::string error;
  // The length 5 is given because the string holds a zero byte, at which a plain literal would
  // end. The message must show that byte as \x00 and still include the x after it.
  EXPECT_FALSE(parseDesktopOptions({std::string("--w\0x", 5)}, &error));
  EXPECT_EQ(error, "unknown option '--w\\x00x' (see --help)");
  // Of the 500 digits the message repeats the first 80 and then three dots, so a huge argument
  // can't flood the terminal.
  EXPECT_FALSE(parseDesktopOptions({"--window", std::string(500, '8')}, &error));
  EXPECT_EQ(error, "--window: bad size '" + std::string(80, '8') +
                       "...' (expected WxH, for example 1280x720)");
}

// The two environment values and the folder they must lead to. A null pointer stands for a
// variable that is not set, as getenv reports it.
struct DataDirCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  std::string expected;
};

class DataDirFromEnvironment : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(DataDirFromEnvironment, FollowsTheXdgRules) {
  const DataDirCase& c = GetParam();
  EXPECT_EQ(dataDirFromEnvironment(c.xdgDataHome, c.home), c.expected);
}

// An absolute XDG value wins and gets the game's folder name appended: "/x/data" gives
// "/x/data/tindrovel". Unset, empty or relative, it gives way to .local/share below the home
// folder. With no usable home either, the result is an empty string, which a caller has to treat
// as no folder found.
INSTANTIATE_TEST_SUITE_P(
    Environments, DataDirFromEnvironment,
    ::testing::Values(DataDirCase{"XdgWins", "/x/data", "/home/p", "/x/data/tindrovel"},
                      DataDirCase{"NoXdg", nullptr, "/home/p", "/home/p/.local/share/tindrovel"},
                      DataDirCase{"EmptyXdg", "", "/home/p", "/home/p/.local/share/tindrovel"},
                      // A relative XDG value is to be ignored.
                      DataDirCase{"RelativeXdg", "rel/data", "/home/p",
                                  "/home/p/.local/share/tindrovel"},
                      DataDirCase{"NoHome", nullptr, nullptr, ""},
                      DataDirCase{"EmptyHome", nullptr, "", ""}),
    tindrovel_testing::NameFrom<&DataDirCase::name>{});

}  // namespace
}  // namespace app
