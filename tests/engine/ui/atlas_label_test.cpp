/*
 * Checks a text label whose characters are cut out of a grid of equal cells in one picture. The
 * fixture writes small pictures into a temporary asset folder, and a recording renderer shows
 * which part of the picture each drawn character came from. The asset root and the texture cache
 * are shared by the whole process, so they are reset after each test.
 */
#include "engine/ui/atlas_label.h"

#include <gtest/gtest.h>

#include "engine/render/null_renderer.h"
#include "engine/res/file_loader.h"
#include "engine/res/picture_bytes.h"
#include "engine/res/res_test_support.h"
#include "engine/res/texture_cache.h"

namespace engine {
namespace {

using engine::testing::LogCapture;
using engine::testing::pngBytes;
using engine::testing::TempDir;

// Twelve glyphs of 10 x 16 in one row: "/0123456789:" (the characters from '/').
class AtlasLabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileLoader::shared().setAssetRoot(assets_.path());
    assets_.write("num/score.png", pngBytes(120, 16));
    assets_.write("num/grid.png", pngBytes(40, 32));  // 4 x 2 glyphs
  }
  void TearDown() override {
    TextureCache::shared().removeAll();
    FileLoader::shared().setAssetRoot("");
  }
  // Draws the label once and returns the source rectangles in drawing order. They are copied out
  // before the frame ends.
  std::vector<Rect> drawnSources(AtlasLabel& label) {
    NullRenderer renderer;
    renderer.beginFrame(Size(960, 540), kBlack);
    label.draw(renderer, AffineTransform::identity(), 255);
    std::vector<Rect> out;
    for (const auto& quad : renderer.quads()) out.push_back(quad.source);
    renderer.endFrame();
    return out;
  }

  TempDir assets_;
  LogCapture log_;
};

TEST_F(AtlasLabelTest, CharactersOutsideTheAtlasAreSkipped) {
  // With '/' as first character, '-' lies before the atlas and ';' one past its end, at index 12
  // of 12 glyphs. Skipped characters take no width: "-3" is 10 wide, "120" is 30.
  struct Case {
    const char* text;
    size_t drawn;
  } cases[] = {{"0", 1}, {"120", 3}, {"-3", 1}, {"", 0}, {"a9 ", 1}, {"/:", 2}, {"\xff;", 0}};
  RefPtr<AtlasLabel> label = AtlasLabel::create("", "num/score.png", 10, 16, '/');
  ASSERT_TRUE(label);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    label->setString(c.text);
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_EQ(label->drawnCount(), c.drawn);
    EXPECT_EQ(label->getContentSize(), Size(10.0f * static_cast<float>(c.drawn), 16));
    const auto sources = drawnSources(*label);
    ASSERT_EQ(sources.size(), c.drawn);
    for (const Rect& r : sources) {
      EXPECT_GE(r.minX(), 0);
      EXPECT_LE(r.maxX(), 120) << "never drawn from outside the picture";
    }
  }
}

TEST_F(AtlasLabelTest, GlyphsArePickedFromTheirPlaceInThePicture) {
  RefPtr<AtlasLabel> label = AtlasLabel::create("0915", "num/score.png", 10, 16, '/');
  // Index times glyph width gives x: '0' is one after '/', so 10, and '9' is index 10, so 100.
  EXPECT_EQ(drawnSources(*label), (std::vector<Rect>{Rect(10, 0, 10, 16), Rect(100, 0, 10, 16),
                                                     Rect(20, 0, 10, 16), Rect(60, 0, 10, 16)}));
  RefPtr<AtlasLabel> grid = AtlasLabel::create("0457", "num/grid.png", 10, 16, '0');
  // Four glyphs fit in a row of 40, so '4' starts the second row at (0, 16) and '7' ends it at
  // (30, 16).
  EXPECT_EQ(drawnSources(*grid), (std::vector<Rect>{Rect(0, 0, 10, 16), Rect(0, 16, 10, 16),
                                                    Rect(10, 16, 10, 16), Rect(30, 16, 10, 16)}));
  // The grid holds indexes 0 to 7, so '8' is the first one outside.
  EXPECT_EQ(grid->glyphIndex('8'), -1);
}

TEST_F(AtlasLabelTest, BadGlyphSizesOrAMissingAtlasDrawNothing) {
  EXPECT_EQ(AtlasLabel::create("1", "num/score.png", 0, 16, '0'), nullptr);
  EXPECT_EQ(AtlasLabel::create("1", "num/score.png", 10, -1, '0'), nullptr);
  // Unlike a bad glyph size, a missing picture still gives a label, one that draws nothing.
  RefPtr<AtlasLabel> missing = AtlasLabel::create("12", "num/none.png", 10, 16, '0');
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->drawnCount(), 0u);
  EXPECT_TRUE(drawnSources(*missing).empty());
  RefPtr<AtlasLabel> tooBig = AtlasLabel::create("0", "num/score.png", 200, 16, '0');
  EXPECT_TRUE(drawnSources(*tooBig).empty()) << "a glyph larger than the picture is no glyph";
  EXPECT_STREQ(missing->typeName(), "AtlasLabel");
}

}  // namespace
}  // namespace engine
