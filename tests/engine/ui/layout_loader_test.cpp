/*
 * Checks that JSON text becomes a tree of widgets with the fields it sets, and that text which
 * breaks the format gives null and a log line. The tests write or pass a layout, call
 * LayoutLoader, then reach single widgets through childAt (position among siblings) or findByTag
 * (search through the whole tree) and cast them to the expected type. Pictures come from a
 * temporary asset root that the fixture fills before each test. The captured log is as much a part
 * of the expected result as the tree.
 */
#include "engine/ui/layout_loader.h"

#include <gtest/gtest.h>

#include "engine/res/file_loader.h"
#include "engine/res/picture_bytes.h"
#include "engine/res/res_test_support.h"
#include "engine/res/texture_cache.h"
#include "engine/ui/atlas_label.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/widget_finder.h"

namespace engine {
namespace {

using engine::testing::LogCapture;
using engine::testing::pngBytes;
using engine::testing::TempDir;

// Wraps a root value in a valid format and version, so a case built with it can fail only because
// of its root. The text is pasted in unquoted: document("3") ends in "root": 3}.
std::string document(const std::string& root) {
  return R"({"format": "tindrovel-layout", "version": 1, "root": )" + root + "}";
}

class LayoutLoaderTest : public ::testing::Test {
 protected:
  // The assertions depend on these picture sizes: widgets without a size field take 96 x 54 or 30
  // x 20 from them, and the 120 x 16 strip holds twelve glyphs of 10 x 16.
  void SetUp() override {
    FileLoader::shared().setAssetRoot(assets_.path());
    assets_.write("pics/bg.png", pngBytes(96, 54));
    assets_.write("pics/play.png", pngBytes(30, 20));
    assets_.write("pics/play2.png", pngBytes(30, 20));
    assets_.write("num/score.png", pngBytes(120, 16));
  }
  // The cache and the loader are shared by the whole process. Without this, a later test could
  // meet textures or an asset root that belong to this test's directory.
  void TearDown() override {
    TextureCache::shared().removeAll();
    FileLoader::shared().setAssetRoot("");
  }

  TempDir assets_;
  LogCapture log_;
};

// "select" is written before "panel" but has z 2, so it ends up last among the children. Tag 249
// appears twice and the root has no tag; the searches below rely on both. The unknown key "notes"
// must be passed over without a log line.
constexpr const char* kHome = R"({
  "format": "tindrovel-layout", "version": 1, "notes": "ignored",
  "root": {
    "type": "Widget", "name": "root", "anchor": [0, 0], "size": [960, 540],
    "children": [
      { "type": "ImageView", "name": "background", "position": [480, 270],
        "picture": { "file": "pics/bg.png" } },
      { "type": "Button", "name": "select", "tag": 249, "position": [480, 300], "z": 2,
        "scale": 1.5, "rotation": 90, "opacity": 128,
        "normal": { "file": "pics/play.png" }, "pressed": { "file": "pics/play2.png" } },
      { "type": "Widget", "name": "panel", "tag": 5, "visible": false, "scale": [2, 3],
        "touchable": true, "swallow": false, "size": [10, 20],
        "children": [
          { "type": "AtlasLabel", "name": "score", "tag": 9, "position": [860, 500],
            "atlas": { "file": "num/score.png", "glyph": [10, 16], "first": "/" },
            "text": "120" },
          { "type": "Button", "name": "off", "tag": 249, "enabled": false,
            "normal": { "file": "pics/play.png" } }
        ] }
    ]
  }
})";

TEST_F(LayoutLoaderTest, BuildsTheTreeWithEveryField) {
  assets_.write("layout/home.json", kHome);
  RefPtr<Widget> root = LayoutLoader::load("layout/home.json");
  ASSERT_TRUE(root);
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_EQ(root->getName(), "root");
  EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(root->getContentSize(), Size(960, 540));
  ASSERT_EQ(root->getChildrenCount(), 3u);

  auto* background = dynamic_cast<ImageView*>(childAt(root.get(), 0));
  ASSERT_TRUE(background);
  // The layout gives this widget no size and no anchor, so the size comes from its picture and the
  // anchor stays at the centre.
  EXPECT_EQ(background->getContentSize(), Size(96, 54));
  EXPECT_EQ(background->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_FALSE(background->isTouchEnabled());

  auto* panel = dynamic_cast<Widget*>(childAt(root.get(), 1));
  ASSERT_TRUE(panel) << "z 0 comes before z 2";
  EXPECT_EQ(panel->getTag(), 5);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->getScaleX(), 2);
  EXPECT_EQ(panel->getScaleY(), 3);
  EXPECT_TRUE(panel->isTouchEnabled());
  EXPECT_FALSE(panel->isSwallowTouches());

  auto* select = dynamic_cast<Button*>(childAt(root.get(), 2));
  ASSERT_TRUE(select);
  EXPECT_EQ(select->getTag(), 249);
  EXPECT_EQ(select->getPosition(), Vec2(480, 300));
  EXPECT_EQ(select->getLocalZOrder(), 2);
  // A single number scales both axes, whereas the pair [2, 3] of the panel sets x and y apart.
  EXPECT_EQ(select->getScaleX(), 1.5f);
  EXPECT_EQ(select->getScaleY(), 1.5f);
  EXPECT_EQ(select->getRotation(), 90);
  EXPECT_EQ(select->getOpacity(), 128);
  EXPECT_EQ(select->getContentSize(), Size(30, 20));
  // The layout says nothing about touch here: a Button takes touches by default, while the panel
  // needed "touchable" for it.
  EXPECT_TRUE(select->isTouchEnabled());
  EXPECT_TRUE(select->isEnabled());
  EXPECT_EQ(select->pictureName(), "pics/play.png");

  auto* score = dynamic_cast<AtlasLabel*>(findByTag(root.get(), 9));
  ASSERT_TRUE(score);
  EXPECT_EQ(score->getString(), "120");
  // Three characters of 10 x 16 give 30 x 16. As "/" is the first glyph, "0" is the second cell of
  // the strip and "1" the third.
  EXPECT_EQ(score->getContentSize(), Size(30, 16));
  // Reached by its position in the panel, because its tag 249 is shared with "select".
  auto* off = dynamic_cast<Button*>(childAt(panel, 1));
  ASSERT_TRUE(off);
  EXPECT_FALSE(off->isEnabled());
}

TEST_F(LayoutLoaderTest, FindByTagSearchesDepthFirstInChildOrder) {
  RefPtr<Widget> root = LayoutLoader::loadFromString(kHome, "home");
  ASSERT_TRUE(root);
  // Two widgets carry 249: "off" inside the panel comes first (panel has z 0).
  EXPECT_EQ(findByTag(root.get(), 249)->getName(), "off");
  // The root keeps the default tag -1, and the search tests a widget before its children, so
  // looking for -1 stops at the root.
  EXPECT_EQ(findByTag(root.get(), -1), root.get()) << "the root is included";
  EXPECT_EQ(findByTag(root.get(), 12345), nullptr);
  EXPECT_EQ(findByTag(nullptr, 5), nullptr);
  // Three children have the indexes 0 to 2, so 3 is the first one past the end.
  EXPECT_EQ(childAt(root.get(), 3), nullptr);
  EXPECT_EQ(childAt(nullptr, 0), nullptr);
}

TEST_F(LayoutLoaderTest, MalformedLayoutsGiveNothingAndOneLineNamingTheProblem) {
  // The text is the whole input and problem a part of the expected log line, often the path of the
  // bad value: in "bad child" the first child is valid, so the path carries index 1. 1e39 fits a
  // double but exceeds the largest float, about 3.4e38, and 18446744073709551615 exceeds even a
  // signed 64-bit integer; both must be reported as out of range instead of being converted.
  struct Case {
    const char* why;
    std::string text;
    const char* problem;
  } cases[] = {
      {"not json", "{\"format\": ", "not valid JSON"},
      {"not an object", "[1, 2]", "not a JSON object"},
      {"no format", R"({"version": 1, "root": {"type": "Widget"}})", "document.format: missing"},
      {"wrong format", R"({"format": "x", "version": 1, "root": {"type": "Widget"}})",
       "document.format"},
      {"wrong version", R"({"format": "tindrovel-layout", "version": 2, "root": {}})",
       "document.version: unsupported"},
      {"no root", R"({"format": "tindrovel-layout", "version": 1})", "document.root: missing"},
      {"root not an object", document("3"), "root: expected a widget object"},
      {"no type", document("{}"), "root.type: missing"},
      {"unknown type", document(R"({"type": "Slider"})"), "unknown widget type \"Slider\""},
      {"tag as text", document(R"({"type": "Widget", "tag": "5"})"),
       "root.tag: expected an integer"},
      {"tag fractional", document(R"({"type": "Widget", "tag": 5.5})"), "root.tag"},
      {"tag too big", document(R"({"type": "Widget", "tag": 9999999999})"),
       "root.tag: out of range"},
      {"tag huge unsigned", document(R"({"type": "Widget", "tag": 18446744073709551615})"),
       "root.tag: out of range"},
      {"position short", document(R"({"type": "Widget", "position": [1]})"), "root.position"},
      {"position text", document(R"({"type": "Widget", "position": ["1", 2]})"), "root.position"},
      {"negative size", document(R"({"type": "Widget", "size": [-1, 2]})"), "root.size"},
      {"huge number", document(R"({"type": "Widget", "rotation": 1e300})"),
       "root.rotation: out of range"},
      {"position beyond a float", document(R"({"type": "Widget", "position": [1e39, 2]})"),
       "root.position: out of range"},
      {"size beyond a float", document(R"({"type": "Widget", "size": [2, -1e300]})"),
       "root.size: out of range"},
      {"scale text", document(R"({"type": "Widget", "scale": "big"})"), "root.scale"},
      {"visible number", document(R"({"type": "Widget", "visible": 1})"), "root.visible"},
      {"opacity too high", document(R"({"type": "Widget", "opacity": 256})"), "root.opacity"},
      {"children object", document(R"({"type": "Widget", "children": {}})"), "root.children"},
      {"bad child",
       document(R"({"type": "Widget", "children": [{"type": "Widget"}, {"type": 1}]})"),
       "root.children[1].type"},
      {"button without normal", document(R"({"type": "Button"})"), "root.normal: missing"},
      {"picture both", document(R"({"type": "Button", "normal": {"file": "a", "frame": "b"}})"),
       "root.normal"},
      {"picture name number", document(R"({"type": "ImageView", "picture": {"file": 3}})"),
       "root.picture"},
      {"atlas missing", document(R"({"type": "AtlasLabel"})"), "root.atlas: missing"},
      {"atlas glyph zero",
       document(R"({"type": "AtlasLabel", "atlas": {"file": "a", "glyph": [0, 5], "first": "0"}})"),
       "root.atlas.glyph"},
      {"atlas first long",
       document(
           R"({"type": "AtlasLabel", "atlas": {"file": "a", "glyph": [5, 5], "first": "01"}})"),
       "root.atlas.first"},
      {"atlas no file",
       document(R"({"type": "AtlasLabel", "atlas": {"glyph": [5, 5], "first": "0"}})"),
       "root.atlas.file: missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // The log keeps growing from case to case, so the count is taken afresh for each one.
    const size_t before = log_.lines().size();
    EXPECT_EQ(LayoutLoader::loadFromString(c.text, "layout/bad.json"), nullptr);
    // A refused layout is reported once, not again by each enclosing widget. As a fatal check this
    // also keeps back() from being called on an empty log, and it ends the loop at the first case
    // that breaks the rule.
    ASSERT_EQ(log_.lines().size(), before + 1);
    EXPECT_NE(log_.lines().back().find("layout/bad.json"), std::string::npos)
        << log_.lines().back();
    EXPECT_NE(log_.lines().back().find(c.problem), std::string::npos) << log_.lines().back();
  }
}

TEST_F(LayoutLoaderTest, DeepNestingIsRefused) {
  std::string root = R"({"type": "Widget"})";
  // Each pass wraps the text so far in one more parent, which gives 101 nested widgets. Every
  // field is valid, so only the depth can be the reason for refusal.
  for (int i = 0; i < 100; ++i) root = R"({"type": "Widget", "children": [)" + root + "]}";
  EXPECT_EQ(LayoutLoader::loadFromString(document(root), "deep.json"), nullptr);
  EXPECT_EQ(log_.countContaining("nested deeper"), 1u);
}

TEST_F(LayoutLoaderTest, AMissingPictureLeavesItsWidgetWithoutIt) {
  // All fields are well formed and only the pictures are absent, which costs a widget its picture
  // but does not fail the layout. The tags serve both to find the widgets and to recognise their
  // log lines.
  const std::string text = document(R"({"type": "Widget", "children": [
      {"type": "Button", "tag": 3, "normal": {"file": "pics/none.png"}},
      {"type": "ImageView", "tag": 4, "size": [5, 6], "picture": {"frame": "nothing.png"}},
      {"type": "AtlasLabel", "tag": 6, "text": "12",
       "atlas": {"file": "num/none.png", "glyph": [10, 16], "first": "0"}}]})");
  RefPtr<Widget> root = LayoutLoader::loadFromString(text, "layout/x.json");
  ASSERT_TRUE(root);
  auto* button = dynamic_cast<Button*>(findByTag(root.get(), 3));
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->shownPicture().loaded());
  auto* view = dynamic_cast<ImageView*>(findByTag(root.get(), 4));
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->picture().loaded());
  // The size from the layout holds although no picture was loaded.
  EXPECT_EQ(view->getContentSize(), Size(5, 6));
  EXPECT_EQ(log_.countContaining("layout/x.json: picture pics/none.png of widget tag 3"), 1u);
  EXPECT_EQ(log_.countContaining("layout/x.json: picture nothing.png of widget tag 4"), 1u);
  auto* label = dynamic_cast<AtlasLabel*>(findByTag(root.get(), 6));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getString(), "12");
  // The text is kept, but without a picture there are no glyphs to draw.
  EXPECT_EQ(label->drawnCount(), 0u);
  EXPECT_EQ(log_.countContaining("layout/x.json: picture num/none.png of widget tag 6"), 1u);
}

TEST_F(LayoutLoaderTest, AnUnreadableFileGivesNothing) {
  EXPECT_EQ(LayoutLoader::load("layout/none.json"), nullptr);
  // Two log lines carry the path here, against the single line for a layout that was read and then
  // refused.
  EXPECT_EQ(log_.countContaining("layout/none.json"), 2u);
}

}  // namespace
}  // namespace engine
