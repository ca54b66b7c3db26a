/*
 * Pins down how text is made readable on one line: a token is escaped and cut, a quoted token also
 * gets double quotes, and a path is escaped but keeps its full length.
 */
#include "app/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

struct ShownCase {
  const char* name;
  std::string text;
  std::string shown;
};

class ShownToken : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownToken, StaysOneReadableLine) {
  EXPECT_EQ(shownToken(GetParam().text), GetParam().shown);
}

// The longest plain text that is still shown uncut.
const std::string k80(80, 'a');

// A backslash is doubled, so a typed \x00 cannot be mistaken for an escaped NUL byte. In the last
// row byte 80 is the first half of a two-byte character, so the cut moves back to 79.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShownToken,
    testing::Values(ShownCase{"plain", "tap-at", "tap-at"}, ShownCase{"empty", "", ""},
                    ShownCase{"nul", std::string("a\0b", 3), "a\\x00b"},
                    ShownCase{"newline_and_escape", "a\n\x1b[31m", "a\\x0a\\x1b[31m"},
                    ShownCase{"delete", "\x7f", "\\x7f"},
                    ShownCase{"backslash", "a\\x00", "a\\\\x00"},
                    ShownCase{"utf8_kept", "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
                    ShownCase{"exactly_80", k80, k80},
                    ShownCase{"longer_is_cut", k80 + "bcd", k80 + "..."},
                    // The cut falls inside the two bytes of "é": the whole character goes.
                    ShownCase{"cut_keeps_utf8_whole", std::string(79, 'a') + "\xc3\xa9zz",
                              std::string(79, 'a') + "..."}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST(ShownText, QuotedTokenAndPath) {
  EXPECT_EQ(quotedToken("a\tb"), "\"a\\x09b\"");
  const std::string longPath = "/" + std::string(200, 'p') + "\n";
  // The path has 202 bytes, far more than a token may show, yet just its newline changes.
  EXPECT_EQ(shownPath(longPath), "/" + std::string(200, 'p') + "\\x0a");
}

}  // namespace
}  // namespace app
