/*
 * Checks how a command line is split into options, inline values and following values. walk()
 * drives an ArgumentReader to its end and writes down each step as text, so a table row can
 * compare a whole command line at once.
 */
#include "app/argument_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Each argument as "name[=inline]:value", where value is what value() gave
// (consuming the next argument) for names that end in "!".
std::vector<std::string> walk(const std::vector<std::string>& args) {
  std::vector<std::string> seen;
  ArgumentReader reader(args);
  while (reader.next()) {
    std::string item = reader.name();
    if (reader.hasInlineValue()) item += "=";
    // The "!" is this helper's own mark for an option that takes a value. value() may consume the
    // next argument, so calling it for a flag would swallow the option after it.
    if (reader.name().ends_with("!")) {
      const auto value = reader.value();
      item += ":" + (value ? *value : std::string("<none>"));
    }
    seen.push_back(item);
  }
  return seen;
}

struct WalkCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::string> seen;
};

class ArgumentWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(ArgumentWalk, SplitsOptionsAndTakesTheirValues) {
  EXPECT_EQ(walk(GetParam().args), GetParam().seen);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentWalk,
    testing::Values(WalkCase{"none", {}, {}}, WalkCase{"flags", {"--a", "-h"}, {"--a", "-h"}},
                    WalkCase{"value_after", {"--v!", "x", "--b"}, {"--v!:x", "--b"}},
                    WalkCase{"value_inline", {"--v!=x=y", "z"}, {"--v!=:x=y", "z"}},
                    WalkCase{"empty_inline", {"--v!="}, {"--v!=:"}},
                    WalkCase{"value_missing", {"--v!"}, {"--v!:<none>"}},
                    WalkCase{"inline_on_a_flag", {"--a=1"}, {"--a="}},
                    // Only an option splits at "=": a plain word keeps it.
                    WalkCase{"word_with_equals", {"a=b", "-x=1"}, {"a=b", "-x=1"}}),
    [](const testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST(ArgumentReader, KeepsTheArgumentAsGiven) {
  const std::vector<std::string> args{"--screen=1x1"};
  ArgumentReader reader(args);
  ASSERT_TRUE(reader.next());
  EXPECT_EQ(reader.name(), "--screen");
  EXPECT_EQ(reader.argument(), "--screen=1x1");
  EXPECT_FALSE(reader.next());
}

}  // namespace
}  // namespace app
