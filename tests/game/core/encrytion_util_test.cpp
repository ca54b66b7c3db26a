/*
 * Pins down how integers are stored as text: the decimal digits are XORed with a repeating key,
 * and the same transform undoes it. The tests cover the round trip, the length and character range
 * of the stored text, and the transform itself with short keys. The last ones cover text the game
 * did not write, which decrytInt still reads leniently while isStoredInt rejects it.
 */
#include "game/core/encrytion_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(EncrytionUtilTest, KeyIsTheBuildsEightLowercaseLetters) {
  const std::string key = EncrytionUtil::key;
  ASSERT_EQ(key.size(), 8u);
  for (char c : key) EXPECT_TRUE(c >= 'a' && c <= 'z') << key;
}

TEST(EncrytionUtilTest, DecipheringAStoredIntGivesTheIntBack) {
  for (int value : {0, 100, -1, -5, 7, 123456789, INT_MAX, INT_MIN}) {
    EXPECT_EQ(EncrytionUtil::decrytInt(EncrytionUtil::encrytInt(value)), value) << value;
  }
}

// XOR works character by character, so the length includes the minus sign: INT_MIN is
// "-2147483648", 11 characters.
TEST(EncrytionUtilTest, StoredTextIsAsLongAsTheDecimalText) {
  struct Case {
    int value;
    size_t length;
  };
  for (const Case& c :
       {Case{100, 3}, Case{-5, 2}, Case{0, 1}, Case{INT_MIN, 11}, Case{INT_MAX, 10}}) {
    EXPECT_EQ(EncrytionUtil::encrytInt(c.value).size(), c.length) << c.value;
  }
}

// Digits and the minus sign lie in 0x20-0x3F and the key's lowercase letters in 0x60-0x7F, so
// their XOR always lands in 0x40-0x5F. For example, '9' ^ 'f' is 0x39 ^ 0x66 = 0x5F.
TEST(EncrytionUtilTest, EveryStoredCharacterLiesBetween0x40And0x5F) {
  for (int value : {0, 100, -1, 1234567890, INT_MIN, INT_MAX, 98765}) {
    for (unsigned char c : EncrytionUtil::encrytInt(value)) {
      EXPECT_GE(c, 0x40) << value;
      EXPECT_LE(c, 0x5F) << value;
    }
  }
}

TEST(EncrytionUtilTest, TransformXorsWithTheRepeatingKey) {
  // '1' ^ 'a' = 'P', '2' ^ 'b' = 'P', '3' ^ 'a' = 'R' (the key starts again).
  EXPECT_EQ(EncrytionUtil::encryt("123", "ab"), "PPR");
}

TEST(EncrytionUtilTest, CharacterEqualToItsKeyCharacterStaysAsItIs) {
  // 'a' ^ 'a' would be a zero byte, so the 'a' is kept; '1' ^ 'b' is 0x31 ^ 0x62 = 0x53, which is
  // 'S'.
  EXPECT_EQ(EncrytionUtil::encryt("a1", "ab"), "aS");
  EXPECT_EQ(EncrytionUtil::encryt(EncrytionUtil::encryt("ab", "ab"), "ab"), "ab");
}

TEST(EncrytionUtilTest, EmptyTextOrEmptyKeyGivesTheTextUnchanged) {
  EXPECT_EQ(EncrytionUtil::encryt("", "key"), "");
  EXPECT_EQ(EncrytionUtil::encryt("42", ""), "42");
  EXPECT_EQ(EncrytionUtil::decrytInt(""), 0);
}

TEST(EncrytionUtilTest, HandEditedStoredTextReadsAsItsLeadingDigitsOrZero) {
  const std::string key = EncrytionUtil::key;
  struct Case {
    std::string plain;
    int expected;
  };
  for (const Case& c : {Case{"12ab", 12}, Case{"ab", 0}, Case{"-7x", -7}, Case{" 5", 5}}) {
    EXPECT_EQ(EncrytionUtil::decrytInt(EncrytionUtil::encryt(c.plain, key)), c.expected) << c.plain;
  }
}

TEST(EncrytionUtilTest, OnlyWhatEncrytIntWritesIsAStoredInt) {
  for (int value : {0, 100, -1, INT_MAX, INT_MIN}) {
    EXPECT_TRUE(EncrytionUtil::isStoredInt(EncrytionUtil::encrytInt(value))) << value;
  }
  const std::string key = EncrytionUtil::key;
  // "007" reads as 7, but 7 is written as "7", so only the exact decimal form passes;
  // "99999999999" does not fit an int.
  for (const char* plain : {"12ab", "ab", "007", " 5", "+5", "99999999999"}) {
    EXPECT_FALSE(EncrytionUtil::isStoredInt(EncrytionUtil::encryt(plain, key))) << plain;
  }
  // Plain digits fail too: XORed with lowercase letters they give no digit at all.
  EXPECT_FALSE(EncrytionUtil::isStoredInt("100"));
}

}  // namespace
