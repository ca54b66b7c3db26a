/*
 * Checks the repair of text for JSON at two levels. The table runs single strings through
 * toJsonSafe, which keeps valid UTF-8 and maps other bytes one at a time. The last case runs
 * makeJsonSafe over a nested event, which is changed in place, keys included.
 */
#include "engine/base/json_safe.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"

namespace engine {
namespace {

struct SafeCase {
  const char* what;
  // A std::string and not a char pointer, so that the case with a zero byte keeps what comes after
  // it.
  std::string input;
  std::string expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SafeCase& c, std::ostream* os) {
  *os << c.what;
}

class JsonSafeText : public testing::TestWithParam<SafeCase> {};

TEST_P(JsonSafeText, KeepsValidUtf8AndMapsEveryOtherByteToItsLatin1Character) {
  // For the truncated case, e4 b8 lacks its third byte, so both are mapped separately, to c3 a4
  // and c2 b8, while the x before them stays.
  EXPECT_EQ(toJsonSafe(GetParam().input), GetParam().expected) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonSafeText,
    testing::Values(SafeCase{"empty", "", ""}, SafeCase{"ascii", "loadNetApp...", "loadNetApp..."},
                    SafeCase{"two-byte utf-8", "caf\xc3\xa9", "caf\xc3\xa9"},
                    SafeCase{"three-byte utf-8", "\xe4\xb8\xad", "\xe4\xb8\xad"},
                    SafeCase{"four-byte utf-8", "\xf0\x9f\x90\xb1", "\xf0\x9f\x90\xb1"},
                    SafeCase{"gbk bytes", "\xba\xaf", "\xc2\xba\xc2\xaf"},
                    SafeCase{"lone continuation byte", "a\x80z", "a\xc2\x80z"},
                    SafeCase{"truncated sequence at the end", "x\xe4\xb8", "x\xc3\xa4\xc2\xb8"},
                    SafeCase{"overlong slash", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
                    SafeCase{"utf-16 surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},
                    SafeCase{"beyond U+10FFFF", "\xf4\x90\x80\x80",
                             "\xc3\xb4\xc2\x90\xc2\x80\xc2\x80"},
                    SafeCase{"byte 0xff", "\xff", "\xc3\xbf"},
                    SafeCase{"zero byte kept", std::string("a\0b", 3), std::string("a\0b", 3)}),
    tindrovel_testing::NameFrom<&SafeCase::what>{});

TEST(MakeJsonSafe, RepairsStringsAndKeysAtAnyDepthSoTheEventCanBeWritten) {
  nlohmann::json event = {{"ev", "host"}, {"args", {1, "\xba\xaf", {{"k", "\xff"}}}}};
  // A key can hold bad bytes as well. 0xfe becomes c3 be, so the value has to be found under the
  // new key afterwards.
  event["\xfe"] = "key";
  makeJsonSafe(event);
  EXPECT_EQ(event["args"][1], "\xc2\xba\xc2\xaf");
  // This string sits in an object inside an array inside the event, so the repair has to go down
  // through both kinds of container.
  EXPECT_EQ(event["args"][2]["k"], "\xc3\xbf");
  EXPECT_EQ(event["\xc3\xbe"], "key");
  EXPECT_EQ(event["ev"], "host");
  EXPECT_NO_THROW((void)event.dump());
}

}  // namespace
}  // namespace engine
