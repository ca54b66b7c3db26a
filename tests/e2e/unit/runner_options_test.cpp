/*
 * Checks how the headless runner's command line becomes a RunnerOptions value, from the defaults
 * to each option's own rules. The tests go through a small parse() helper: good lines are read
 * back field by field, bad ones must give no options and a message naming the culprit. The screen
 * size parser is also tested alone, and the usage text is held against a list of the options.
 */
#include "app/runner/runner_options.h"

#include <gtest/gtest.h>

#include "support/case_name.h"

namespace app {
namespace {

std::optional<RunnerOptions> parse(std::vector<std::string> args, std::string* error = nullptr) {
  // Callers that do not care about the message still hand the parser a real string to write to.
  std::string ignored;
  return parseRunnerOptions(args, error ? error : &ignored);
}

TEST(RunnerOptions, DefaultsWhenNoneAreGiven) {
  const auto options = parse({});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->screenWidth, 960);
  EXPECT_EQ(options->screenHeight, 540);
  EXPECT_TRUE(options->dataDir.empty());
  EXPECT_FALSE(options->keepData);
  EXPECT_FALSE(options->noHost);
  EXPECT_FALSE(options->clockEpoch);
}

// Both ways of giving a value are mixed on purpose, "--data /tmp/d" and "--resources=/r". A lone
// "-" after --scenario is taken as its value, not as an option. --no-host is left out because it
// cannot stand beside --host.
TEST(RunnerOptions, ReadsEveryOption) {
  const auto options =
      parse({"--data", "/tmp/d", "--keep-data", "--resources=/r", "--screen", "1024x768", "--host",
             "h.json", "--promo-server", "http://127.0.0.1:9/", "--clock", "1766534400",
             "--scenario", "-", "--trace=out.jsonl"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->dataDir, "/tmp/d");
  EXPECT_TRUE(options->keepData);
  EXPECT_EQ(options->resourcesDir, "/r");
  EXPECT_EQ(options->screenWidth, 1024);
  EXPECT_EQ(options->screenHeight, 768);
  EXPECT_EQ(options->hostFile, "h.json");
  EXPECT_EQ(options->promoServer, "http://127.0.0.1:9/");
  EXPECT_EQ(options->clockEpoch, 1766534400);
  EXPECT_EQ(options->scenario, "-");
  EXPECT_EQ(options->trace, "out.jsonl");
}

TEST(RunnerOptions, HelpAndNoHostAreFlags) {
  const auto options = parse({"--no-host", "--help"});
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->noHost);
  EXPECT_TRUE(options->help);
}

// The list is written by hand, so a new option has to be added here for its usage line to be
// checked.
TEST(RunnerOptions, UsageNamesEveryOption) {
  const std::string usage = runnerUsage();
  for (const char* option :
       {"--data DIR", "--keep-data", "--resources DIR", "--screen WxH", "--host FILE", "--no-host",
        "--promo-server URL", "--clock EPOCH", "--scenario FILE", "--trace FILE", "--help"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

struct BadOptions {
  std::vector<std::string> args;
  const char* problem;
};

class RunnerOptionMistake : public testing::TestWithParam<BadOptions> {};

TEST_P(RunnerOptionMistake, IsRefusedWithAMessageNamingTheOption) {
  std::string error;
  EXPECT_FALSE(parse(GetParam().args, &error));
  EXPECT_NE(error.find(GetParam().problem), std::string::npos) << error;
}

// "--data=" counts as having no value, although ArgumentReader itself reports an empty one. "-5"
// is taken as the value of --clock and then refused. Sizes must be used up whole, so "960x540x2"
// fails on what follows the height.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, RunnerOptionMistake,
    testing::Values(BadOptions{{"--fly"}, "unknown option --fly"},
                    BadOptions{{"--data"}, "--data needs a value"},
                    BadOptions{{"--data="}, "--data needs a value"},
                    BadOptions{{"--screen", "960"}, "--screen"},
                    BadOptions{{"--screen", "0x540"}, "--screen"},
                    BadOptions{{"--screen", "960x540x2"}, "--screen"},
                    BadOptions{{"--screen", "99999x540"}, "--screen"},
                    BadOptions{{"--clock", "yesterday"}, "--clock"},
                    BadOptions{{"--clock", "-5"}, "--clock"},
                    BadOptions{{"--promo-server", "file:///etc/passwd"}, "--promo-server"},
                    BadOptions{{"--no-host=1"}, "--no-host takes no value"},
                    BadOptions{{"--host", "h.json", "--no-host"}, "exclude each other"}),
    tindrovel_testing::NameFrom<&BadOptions::args>{});

// A control byte is echoed as visible text. The long option is cut to 80 characters with its
// dashes counted: 2 dashes and 78 of the 300 "z".
TEST(RunnerOptions, EchoAValueReadably) {
  std::string error;
  EXPECT_FALSE(parse({"--screen", "9\x01x9"}, &error));
  EXPECT_EQ(error, "option --screen: \"9\\x01x9\" is not WIDTHxHEIGHT in pixels");
  EXPECT_FALSE(parse({"--" + std::string(300, 'z')}, &error));
  EXPECT_EQ(error, "unknown option --" + std::string(78, 'z') + "...");
}

struct ScreenCase {
  const char* text;
  bool ok;
  int width, height;
};

class ScreenSize : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenSize, ParsesWidthByHeight) {
  // -1 is no valid size, so a successful parse that forgot to write a side would show.
  int w = -1;
  int h = -1;
  EXPECT_EQ(parseScreenSize(GetParam().text, &w, &h), GetParam().ok);
  if (GetParam().ok) {
    EXPECT_EQ(w, GetParam().width);
    EXPECT_EQ(h, GetParam().height);
  }
}

// 1 is accepted as a side and 16385 is not. The separator is a lower-case "x" only, both sides
// must be present, and a sign is refused. Width and height are not looked at in the failing rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenSize,
    testing::Values(ScreenCase{"960x540", true, 960, 540}, ScreenCase{"720x540", true, 720, 540},
                    ScreenCase{"1x1", true, 1, 1}, ScreenCase{"x540", false, 0, 0},
                    ScreenCase{"960x", false, 0, 0}, ScreenCase{"960X540", false, 0, 0},
                    ScreenCase{"-960x540", false, 0, 0}, ScreenCase{"16385x10", false, 0, 0}),
    tindrovel_testing::NameFrom<&ScreenCase::text>{});

}  // namespace
}  // namespace app
