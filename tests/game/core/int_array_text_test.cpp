/*
 * Fixes the rules for lists of ints kept as comma-separated text. Parsing is lenient and clamps,
 * formatting writes one plain form, and isIntText accepts a field only in that plain form.
 */
#include "game/core/int_array_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

struct ParseCase {
  std::string text;
  std::vector<int> values;
};

// "12abc" stops at the first character that is not a digit and gives 12, and "abc" gives 0, but an
// empty field gives no value at all, so "4,,5" has two.
TEST(IntArrayTextTest, ParsingSkipsEmptyFieldsAndConvertsLikeAtoi) {
  const ParseCase cases[] = {
      {"10,10,10,10", {10, 10, 10, 10}},
      {"4,,5", {4, 5}},
      {",5,,7,", {5, 7}},
      {"12abc,7", {12, 7}},
      {"-3,0", {-3, 0}},
      {" 8,+9,\t-2", {8, 9, -2}},
      {"abc,x1", {0, 0}},
      {"", {}},
      {",,,", {}},
      {"2147483647,-2147483648", {INT_MAX, INT_MIN}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(parseIntArrayText(c.text), c.values) << c.text;
}

TEST(IntArrayTextTest, ParsingReadsTextFarLongerThanFourHundredCharacters) {
  std::vector<int> values(500);
  // The values run from -1000 to 499 * 37 - 1000 = 17463, so signs and lengths vary.
  for (int i = 0; i < 500; ++i) values[static_cast<size_t>(i)] = i * 37 - 1000;
  const std::string text = formatIntArrayText(values);
  ASSERT_GT(text.size(), 2000u);
  EXPECT_EQ(parseIntArrayText(text), values);
}

TEST(IntArrayTextTest, NumbersBeyondTheIntRangeAreClamped) {
  EXPECT_EQ(parseIntLikeAtoi("99999999999999999999"), INT_MAX);
  EXPECT_EQ(parseIntLikeAtoi("-99999999999999999999"), INT_MIN);
  EXPECT_EQ(parseIntLikeAtoi("2147483648"), INT_MAX);
}

TEST(IntArrayTextTest, FormattingJoinsPercentIFormsWithSingleCommas) {
  const ParseCase cases[] = {
      {"10,10,10,10", {10, 10, 10, 10}},
      {"-3,0", {-3, 0}},
      {"7", {7}},
      {"", {}},
      {"-2147483648,2147483647", {INT_MIN, INT_MAX}},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(formatIntArrayText(c.values), c.text) << c.text;
}

TEST(IntArrayTextTest, OnlyTheWrittenFormIsANumberText) {
  for (const char* field : {"0", "7", "-3", "2147483647", "-2147483648"}) {
    EXPECT_TRUE(isIntText(field)) << field;
  }
  // Lenient parsing would still read "+6", "007" and "-0", but formatting writes those values as
  // "6", "7" and "0". 2147483648 is one past INT_MAX.
  for (const char* field : {"", "x", "12abc", " 6", "+6", "007", "-0", "2147483648", "1 "}) {
    EXPECT_FALSE(isIntText(field)) << field;
  }
}

TEST(IntArrayTextTest, FieldsAreTheNonEmptyTextsBetweenCommas) {
  EXPECT_EQ(intArrayFields(",5,,a b,"), (std::vector<std::string_view>{"5", "a b"}));
  EXPECT_TRUE(intArrayFields("").empty());
}

}  // namespace
