/*
 * Feeds toJsonSafe valid, broken and mixed byte strings and then has nlohmann::json write the
 * result, which by default throws on text that is not UTF-8.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/base/json_safe.h"

namespace engine {
namespace {

// An invalid byte becomes the character with the same number, which takes two bytes: 0xff turns
// into U+00FF, written c3 bf. A broken sequence is widened byte by byte, not replaced as a whole.
TEST(JsonSafeBytes, KeepsValidTextAndWidensEachInvalidByte) {
  struct Case {
    const char* why;
    std::string in;
    std::string out;
  } cases[] = {
      {"ascii", "abc,10", "abc,10"},
      {"two-byte", "\xc3\xa9", "\xc3\xa9"},
      {"three-byte", "\xe4\xbd\xa0", "\xe4\xbd\xa0"},
      {"four-byte", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"zero byte kept", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"lone continuation", "\x80", "\xc2\x80"},
      {"high byte", "\xff", "\xc3\xbf"},
      {"overlong slash", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
      {"surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},
      {"truncated at end", "a\xe4\xbd", "a\xc3\xa4\xc2\xbd"},
      {"gbk", "\xc4\xe3", "\xc3\x84\xc3\xa3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::string out = toJsonSafe(c.in);
    EXPECT_EQ(out, c.out);
    EXPECT_NO_THROW((void)nlohmann::json(out).dump());
  }
}

TEST(JsonSafeBytes, EveryByteValueGivesTextThatJsonCanWrite) {
  std::string all;
  // In rising order no byte from 0x80 up is followed by one that completes a sequence, so that
  // whole upper half has to be widened.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_NO_THROW((void)nlohmann::json(toJsonSafe(all)).dump());
}

}  // namespace
}  // namespace engine
