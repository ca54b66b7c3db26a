// The code-drawn shapes: a filled rectangle and a line of pixel-font text,
// as the renderer is asked to draw them.
#include "engine/ui/color_rect.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/null_renderer.h"
#include "engine/ui/pixel_font.h"
#include "engine/ui/pixel_text.h"

namespace engine {
namespace {

// A rectangle is a single white texel stretched to the content size; its colour comes from the
// tint alone.
TEST(ColorRect, DrawsOneTintedWhitePixelOverItsContentSize) {
  RefPtr<ColorRect> rect = ColorRect::create({10, 20, 30, 200}, Size(40, 8));
  ASSERT_NE(rect, nullptr);
  NullRenderer renderer;
  renderer.beginFrame(Size(960, 540), kBlack);
  rect->draw(renderer, AffineTransform(), 128);
  ASSERT_EQ(renderer.quads().size(), 1u);
  const NullRenderer::Quad& quad = renderer.quads()[0];
  EXPECT_EQ(quad.local.size, Size(40, 8));
  EXPECT_EQ(quad.source.size, Size(1, 1));
  ASSERT_NE(quad.texture, nullptr);
  EXPECT_EQ(quad.texture->pixels(), (std::vector<uint8_t>{255, 255, 255, 255}));
  // 200 * 128 / 255 is about 100.4, which ends up as 100. The colour channels are not scaled.
  EXPECT_EQ(quad.tint, (Color4B{10, 20, 30, 100})) << "the alpha times the opacity";
}

TEST(ColorRect, DrawsNothingWhenInvisibleOrEmpty) {
  NullRenderer renderer;
  renderer.beginFrame(Size(960, 540), kBlack);
  // Three separate reasons to draw nothing: a colour alpha of 0, a width of 0 and, last, an
  // opacity of 0.
  ColorRect::create({1, 2, 3, 0}, Size(4, 4))->draw(renderer, AffineTransform(), 255);
  ColorRect::create({1, 2, 3, 255}, Size(0, 4))->draw(renderer, AffineTransform(), 255);
  ColorRect::create({1, 2, 3, 255}, Size(4, 4))->draw(renderer, AffineTransform(), 0);
  EXPECT_TRUE(renderer.quads().empty());
}

TEST(PixelText, IsSixFontPixelsACharacterLessOneBySeven) {
  RefPtr<PixelText> text = PixelText::create("Hi 2", 3.0f, kWhite);
  ASSERT_NE(text, nullptr);
  // Each character advances 6 font pixels, and the gap after the last is left off: 4 * 6 - 1 = 23,
  // times 3 gives 69 by 21.
  EXPECT_EQ(text->getContentSize(), Size((4 * 6 - 1) * 3.0f, 7 * 3.0f));
  EXPECT_FLOAT_EQ(PixelText::widthOf("Hi 2", 3.0f), text->getContentSize().width);
  text->setString("");
  // Empty text has width 0, not the -3 that the formula would give, and keeps its line height.
  EXPECT_EQ(text->getContentSize(), Size(0, 21));
  EXPECT_EQ(PixelText::create("x", 0.0f, kWhite), nullptr);
}

TEST(PixelText, DrawsItsGlyphsInItsColour) {
  RefPtr<PixelText> text = PixelText::create("I", 2.0f, {200, 100, 0, 255});
  NullRenderer renderer;
  renderer.beginFrame(Size(960, 540), kBlack);
  text->draw(renderer, AffineTransform(), 255);
  ASSERT_EQ(renderer.quads().size(), 1u);
  const NullRenderer::Quad& quad = renderer.quads()[0];
  EXPECT_EQ(quad.tint, (Color4B{200, 100, 0, 255}));
  // One character is 5 by 7 font pixels, doubled by the scale.
  EXPECT_EQ(quad.local.size, Size(10, 14));
  // "I" has its top row 0x0E: the font's leftmost pixel is clear, the second set.
  const Texture& picture = *quad.texture;
  // The picture may use several texels for one font pixel, so the position of the second pixel is
  // derived from the width.
  const int texelsPerPixel = picture.pixelsWide() / kPixelGlyphWidth;
  ASSERT_GT(texelsPerPixel, 0);
  // Texels are four bytes with alpha last, so byte 3 is the alpha of the first texel.
  EXPECT_EQ(picture.pixels()[3], 0);
  EXPECT_EQ(picture.pixels()[static_cast<size_t>(texelsPerPixel) * 4 + 3], 255);
}

TEST(PixelFont, HasBothCasesAndMarksWhatItLacks) {
  EXPECT_NE(pixelGlyph('a'), pixelGlyph('A')) << "a path keeps its case";
  EXPECT_TRUE(hasPixelGlyph('z'));
  EXPECT_TRUE(hasPixelGlyph('Z'));
  EXPECT_TRUE(hasPixelGlyph('/'));
  EXPECT_FALSE(hasPixelGlyph('\x01'));
  EXPECT_FALSE(hasPixelGlyph('\xc3'));
  // A character without a glyph gets a visible mark instead of a blank.
  EXPECT_NE(pixelGlyph('\xc3'), pixelGlyph(' '));
}

}  // namespace
}  // namespace engine
