/*
 * Pins down how JsonDocument turns text into a tree of JsonElements and what reading that tree
 * gives. parse() yields nothing for text that is not exactly one complete value; otherwise root()
 * is the start for walking by index or by name. Reads of the wrong kind and steps past the end
 * give empty values rather than errors, so callers can walk unknown data without checking each
 * step. The remaining tests cover number limits, very deep nesting and elements kept after their
 * document is gone.
 */
#include "engine/net/json_document.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "support/case_name.h"

namespace engine {
namespace {

// The two objects list their members in different orders, so the test shows that children keep the
// order of the text while member() finds them by name.
TEST(JsonDocument, WalksAnArrayOfObjectsWithTextAndIntegerMembers) {
  const auto document =
      JsonDocument::parse(R"([{"packagename":"com.a","iconurl":"http://h/a.png","posid":3},)"
                          R"( {"posid":23,"packagename":"com.b","extra":[1,2]}])");
  ASSERT_TRUE(document);
  const JsonElement root = document->root();
  EXPECT_TRUE(root.isArray());
  ASSERT_EQ(root.size(), 2u);

  const JsonElement first = root.child(0);
  EXPECT_TRUE(first.isObject());
  // Elements of an array have no name; members of an object carry their key.
  EXPECT_EQ(first.name(), "");
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first.child(0).name(), "packagename");
  EXPECT_EQ(first.child(0).text(), "com.a");
  EXPECT_EQ(first.child(1).name(), "iconurl");
  EXPECT_EQ(first.child(1).text(), "http://h/a.png");
  EXPECT_EQ(first.child(2).name(), "posid");
  EXPECT_EQ(first.child(2).intValue(), 3);

  const auto members = root.child(1).children();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].name(), "posid");
  EXPECT_EQ(members[0].intValue(), 23);
  EXPECT_EQ(members[2].name(), "extra");
  EXPECT_EQ(members[2].size(), 2u);
  EXPECT_EQ(root.child(1).member("packagename")->text(), "com.b");
  // A missing member gives an empty result, so it must be tested before it is dereferenced.
  EXPECT_FALSE(root.child(1).member("iconurl"));
}

// The second posid replaces the first instead of adding a child: the object has size 1 and the
// value 6.
TEST(JsonDocument, ARepeatedMemberKeepsItsLastValue) {
  const auto document = JsonDocument::parse(R"({"posid":5,"posid":6})");
  ASSERT_TRUE(document);
  ASSERT_EQ(document->root().size(), 1u);
  EXPECT_EQ(document->root().child(0).intValue(), 6);
}

struct BadText {
  const char* what;
  std::string text;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadText& c, std::ostream* os) {
  *os << c.what;
}

class JsonDocumentRejects : public testing::TestWithParam<BadText> {};

// A valid beginning is not enough: "[] x" and "[] []" both start with a complete array and are
// refused for what follows it.
TEST_P(JsonDocumentRejects, TextThatIsNotOneCompleteValue) {
  EXPECT_FALSE(JsonDocument::parse(GetParam().text)) << GetParam().what;
}

// The zero byte case passes its length of 3, because a plain C string would end at the zero and
// only test "[". The 100000 open brackets must be refused without using up the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonDocumentRejects,
    testing::Values(BadText{"empty", ""}, BadText{"blank", "   "},
                    BadText{"cut off", R"([{"posid":3)"}, BadText{"html error page", "<html>"},
                    BadText{"trailing garbage", "[] x"}, BadText{"two values", "[] []"},
                    BadText{"invalid utf-8 in a string", "[\"\xff\"]"},
                    BadText{"zero byte", std::string("[\0]", 3)},
                    BadText{"unclosed deep nesting", std::string(100000, '[')}),
    tindrovel_testing::NameFrom<&BadText::what>{});

// One JSON value with what both text() and intValue() must return for it, whatever its kind.
struct ValueCase {
  const char* what;
  const char* text;
  std::string expectedText;
  int expectedInt;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.what;
}

class JsonDocumentValue : public testing::TestWithParam<ValueCase> {};

// Nothing is converted between kinds: the text "12" gives the integer 0, and the number 42 gives
// an empty text.
TEST_P(JsonDocumentValue, GivesTextOnlyForTextAndIntegersOnlyForNumbers) {
  const ValueCase& c = GetParam();
  const auto document = JsonDocument::parse(c.text);
  ASSERT_TRUE(document) << c.what;
  EXPECT_EQ(document->root().text(), c.expectedText) << c.what;
  EXPECT_EQ(document->root().intValue(), c.expectedInt) << c.what;
}

// Numbers outside the int range are clamped to its nearer end, so 99999999999 becomes INT_MAX
// instead of wrapping. The huge unsigned value is the largest that fits in 64 bits and would turn
// into -1 if read as signed. 1e300 has to be compared before it is cast, since casting a float
// that does not fit is undefined.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonDocumentValue,
    testing::Values(ValueCase{"text", R"("com.x")", "com.x", 0},
                    ValueCase{"digits as text", R"("12")", "12", 0},
                    ValueCase{"integer", "42", "", 42}, ValueCase{"negative", "-7", "", -7},
                    ValueCase{"fraction cut towards zero", "-3.9", "", -3},
                    ValueCase{"past the int range", "99999999999", "", INT_MAX},
                    ValueCase{"below the int range", "-99999999999", "", INT_MIN},
                    ValueCase{"huge unsigned", "18446744073709551615", "", INT_MAX},
                    ValueCase{"huge float", "1e300", "", INT_MAX},
                    ValueCase{"boolean", "true", "", 0}, ValueCase{"null", "null", "", 0},
                    ValueCase{"array", "[1]", "", 0}),
    tindrovel_testing::NameFrom<&ValueCase::what>{});

TEST(JsonDocument, EmptyArraysHaveNoChildrenAndAStepPastTheEndIsEmpty) {
  const auto document = JsonDocument::parse("[ ]");
  ASSERT_TRUE(document);
  EXPECT_EQ(document->root().size(), 0u);
  EXPECT_TRUE(document->root().children().empty());
  // A bad index gives a null element that can itself be read, so chained calls need no check in
  // between.
  const JsonElement past = document->root().child(3);
  EXPECT_EQ(past.kind(), JsonElement::Kind::kNull);
  EXPECT_EQ(past.size(), 0u);
  EXPECT_EQ(past.text(), "");
}

TEST(JsonDocument, ElementsOutliveTheirDocument) {
  std::optional<JsonElement> kept;
  {
    const auto document = JsonDocument::parse(R"([{"iconurl":"http://h/i.jpg"}])");
    ASSERT_TRUE(document);
    // The copy is taken two levels down and the document ends with this block, so the element
    // itself must keep its data alive.
    kept = document->root().child(0).child(0);
  }
  EXPECT_EQ(kept->text(), "http://h/i.jpg");
}

// A parser that calls itself for each level could exhaust the stack at this depth. The document is
// also destroyed here, so taking the tree down must cope with the same depth.
TEST(JsonDocument, ParsesDeepButCompleteNestingWithoutOverflow) {
  constexpr int kDepth = 100000;
  const std::string text = std::string(kDepth, '[') + std::string(kDepth, ']');
  const auto document = JsonDocument::parse(text);
  ASSERT_TRUE(document);
  EXPECT_EQ(document->root().size(), 1u);
}

}  // namespace
}  // namespace engine
