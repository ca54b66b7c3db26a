/*
 * Feeds plist text to parsePlist, brace strings to parsePlistPair and parsePlistRect, and parsed
 * trees to readSpriteSheet, then compares what comes back with values written out beside the
 * input. The sheet tests go through two stages: the text must first parse into a root value, which
 * is then handed on, so a failure can be pinned to one stage. Documents and sheets report refusal
 * as an empty result with a reason in the caller's error string, while the two brace parsers
 * report it as nullopt alone.
 */
#include "engine/res/plist.h"

#include <gtest/gtest.h>

#include "engine/res/sprite_sheet.h"

namespace engine {
namespace {

// Cases spell out only the value under test. An empty body leaves a plist element with nothing
// inside, which the "empty plist" case relies on.
std::string wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>";
}

TEST(PlistTest, ReadsNestedValuesInFileOrder) {
  std::string error;
  const auto value = parsePlist(wrap(R"(
    <dict>
      <key>b</key><string>text</string>
      <key>a</key><integer>-12</integer>
      <key>r</key><real>2.5</real>
      <key>t</key><true/>
      <key>f</key><false/>
      <key>list</key><array><string>x</string><dict/></array>
    </dict>)"),
                                error);
  ASSERT_TRUE(value) << error;
  ASSERT_TRUE(value->isDict());
  // The keys and items arrays run side by side, one entry of each per pair. ASSERT stops the test
  // here because the next lines index into them.
  ASSERT_EQ(value->items.size(), 6u);
  ASSERT_EQ(value->keys.size(), 6u);
  // "b" comes before "a" in the text, so a dictionary sorted by key would fail here.
  EXPECT_EQ(value->keys[0], "b");
  EXPECT_EQ(value->find("b")->text, "text");
  // Integers and reals share the number field. -12 and 2.5 are exact in binary, so plain equality
  // needs no tolerance.
  EXPECT_EQ(value->find("a")->number, -12);
  EXPECT_EQ(value->find("r")->number, 2.5);
  EXPECT_TRUE(value->find("t")->truthy());
  EXPECT_FALSE(value->find("f")->truthy());
  ASSERT_EQ(value->find("list")->items.size(), 2u);
  EXPECT_TRUE(value->find("list")->items[1].isDict());
  EXPECT_EQ(value->find("missing"), nullptr);
}

// The tags are balanced, depth 2 giving two opening and two closing ones, so that only the depth
// can be the reason for a refusal.
std::string deeplyNested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<array>";
  for (int i = 0; i < depth; ++i) s += "</array>";
  return s;
}

TEST(PlistTest, MalformedDocumentsAreRefusedWithAReason) {
  struct Case {
    const char* why;
    std::string xml;
    // A fragment of the message, not the whole: the wording around it may change without breaking
    // the case.
    const char* reasonContains;
  } cases[] = {
      {"not xml", "{\"frames\": 1}", "not XML"},
      {"truncated", "<plist><dict><key>a</key>", "not XML"},
      {"no plist", "<dict/>", "no <plist>"},
      {"empty plist", wrap(""), "empty"},
      {"value without key", wrap("<dict><string>x</string></dict>"), "expected <key>"},
      {"key without value", wrap("<dict><key>a</key></dict>"), "no value"},
      {"unknown element", wrap("<dict><key>a</key><blob/></dict>"), "unknown element"},
      {"integer without digits", wrap("<integer>abc</integer>"), "no number"},
      {"nested too deeply", wrap(deeplyNested(200)), "deeply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Fresh for each case, so that a reason left by the case before cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(parsePlist(c.xml, error));
    EXPECT_NE(error.find(c.reasonContains), std::string::npos) << error;
  }
}

TEST(PlistPairTest, ParsesBracedNumbers) {
  struct Case {
    const char* text;
    // nullopt marks text that must be refused, so one comparison of optionals checks both the
    // verdict and the numbers. Blanks around the numbers are accepted; 1e40 is a well-formed
    // number but beyond the largest float, about 3.4e38.
    std::optional<Vec2> pair;
  } cases[] = {
      {"{1,2}", Vec2(1, 2)},     {"{ -3.5 , 4 }", Vec2(-3.5f, 4)},
      {"{0,0}", Vec2(0, 0)},     {"1,2", std::nullopt},
      {"{1}", std::nullopt},     {"{a,b}", std::nullopt},
      {"{1,2,3}", std::nullopt}, {"{1e40,0}", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parsePlistPair(c.text), c.pair);
  }
}

TEST(PlistRectTest, ParsesOriginAndSize) {
  struct Case {
    const char* text;
    // The order is x, y, width, height: {{2,3},{40,50}} becomes Rect(2, 3, 40, 50). A negative
    // width is refused, and so is a missing outer brace.
    std::optional<Rect> rect;
  } cases[] = {
      {"{{2,3},{40,50}}", Rect(2, 3, 40, 50)},
      {"{ {0, 0} , {1,1} }", Rect(0, 0, 1, 1)},
      {"{{2,3},{-1,5}}", std::nullopt},
      {"{{2,3}}", std::nullopt},
      {"{2,3,4,5}", std::nullopt},
      {"{{2,3},{4,5}", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parsePlistRect(c.text), c.rect);
  }
}

TEST(SpriteSheetTest, ReadsBothKeySets) {
  std::string error;
  const auto root = parsePlist(wrap(R"(
    <dict>
      <key>frames</key>
      <dict>
        <key>image0.png</key>
        <dict>
          <key>frame</key><string>{{2,4},{30,40}}</string>
          <key>offset</key><string>{1,-2}</string>
          <key>rotated</key><true/>
          <key>sourceSize</key><string>{34,46}</string>
        </dict>
        <key>image1.png</key>
        <dict>
          <key>textureRect</key><string>{{100,0},{10,20}}</string>
          <key>spriteOffset</key><string>{0,0}</string>
          <key>textureRotated</key><false/>
          <key>spriteSourceSize</key><string>{10,20}</string>
        </dict>
        <key>bare.png</key>
        <dict><key>frame</key><string>{{0,0},{5,6}}</string></dict>
      </dict>
      <key>metadata</key>
      <dict><key>format</key><integer>2</integer></dict>
    </dict>)"),
                               error);
  ASSERT_TRUE(root) << error;
  const auto frames = readSpriteSheet(*root, error);
  ASSERT_TRUE(frames) << error;
  // All three frames must be there before they are indexed below, in the order the file lists
  // them.
  ASSERT_EQ(frames->size(), 3u);
  const SpriteFrameDescription& first = (*frames)[0];
  EXPECT_EQ(first.name, "image0.png");
  EXPECT_EQ(first.rect, Rect(2, 4, 30, 40));
  EXPECT_TRUE(first.rotated);
  EXPECT_EQ(first.offset, Vec2(1, -2));
  EXPECT_EQ(first.originalSize, Size(34, 46));
  EXPECT_EQ((*frames)[1].rect, Rect(100, 0, 10, 20));
  EXPECT_FALSE((*frames)[1].rotated);
  // bare.png has a rectangle and nothing else, so 5 x 6 can only come from {{0,0},{5,6}}.
  EXPECT_EQ((*frames)[2].originalSize, Size(5, 6)) << "original size defaults to the rectangle";
}

TEST(SpriteSheetTest, MalformedSheetsAreRefused) {
  // Each body is a well-formed plist whose content is wrong for a sheet. "bad offset" has a good
  // rectangle but an integer for its offset: a key that may be left out is still refused when it
  // holds the wrong kind of value.
  struct Case {
    const char* why;
    std::string body;
  } cases[] = {
      {"no frames", "<dict><key>metadata</key><dict/></dict>"},
      {"frames not a dict", "<dict><key>frames</key><array/></dict>"},
      {"top is an array", "<array/>"},
      {"frame not a dict",
       "<dict><key>frames</key><dict><key>a</key><string>x</string></dict></dict>"},
      {"no rectangle", "<dict><key>frames</key><dict><key>a</key><dict/></dict></dict>"},
      {"bad rectangle",
       "<dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{1,2}}</string>"
       "</dict></dict></dict>"},
      {"bad offset",
       "<dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{1,1}}"
       "</string><key>offset</key><integer>3</integer></dict></dict></dict>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    std::string error;
    const auto root = parsePlist(wrap(c.body), error);
    // The parse has to succeed, or the refusal below would not be readSpriteSheet's own.
    ASSERT_TRUE(root) << error;
    EXPECT_FALSE(readSpriteSheet(*root, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
