/*
 * Paints the text into a white texture once per setString() and draws it as a single tinted quad.
 * create() stores the pixel size before the text because setString() derives the content size from
 * it. The colour is applied only when drawing, so changing it needs no new texture.
 */
#include "engine/ui/pixel_text.h"

#include <cstddef>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/pixel_font.h"

namespace engine {
namespace {

// Texels per font pixel: a picture drawn a few times larger than its texels
// stays sharp enough under the backends' smooth scaling.
constexpr int kTexels = 4;
constexpr int kAdvance = kPixelGlyphWidth + 1;

// Each character advances 6 font pixels, less the gap after the last: 3 characters give 3 * 6 - 1
// = 17. Zero is handled apart, as it would give -1.
int fontPixelsWide(std::size_t characters) {
  return characters == 0 ? 0 : static_cast<int>(characters) * kAdvance - 1;
}

}  // namespace

RefPtr<PixelText> PixelText::create(const std::string& text, float pixelSize, Color4B color) {
  // Written as a negation so that NaN is refused as well.
  if (!(pixelSize > 0.0f)) return nullptr;
  RefPtr<PixelText> label(new PixelText());
  if (!label->init()) return nullptr;
  label->pixelSize_ = pixelSize;
  label->color_ = color;
  label->setString(text);
  return label;
}

float PixelText::widthOf(const std::string& text, float pixelSize) {
  return static_cast<float>(fontPixelsWide(text.size())) * pixelSize;
}

void PixelText::setString(const std::string& text) {
  text_ = text;
  setContentSize(Size(widthOf(text, pixelSize_), kPixelGlyphHeight * pixelSize_));
  if (text.empty()) {
    picture_ = nullptr;
    return;
  }
  const int wide = fontPixelsWide(text.size()) * kTexels;
  const int high = kPixelGlyphHeight * kTexels;
  std::vector<uint8_t> rgba(static_cast<std::size_t>(wide) * high * 4, 0);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const PixelGlyph& glyph = pixelGlyph(text[i]);
    for (int row = 0; row < kPixelGlyphHeight; ++row) {
      for (int column = 0; column < kPixelGlyphWidth; ++column) {
        // 0x10 is bit 4, the leftmost column; column 4 tests bit 0.
        if (!(glyph[static_cast<std::size_t>(row)] & (0x10 >> column))) continue;
        // Character 2, column 3 starts at texel (2 * 6 + 3) * 4 = 60.
        const int x0 = (static_cast<int>(i) * kAdvance + column) * kTexels;
        for (int y = row * kTexels; y < (row + 1) * kTexels; ++y) {
          for (int x = x0; x < x0 + kTexels; ++x) {
            uint8_t* texel = &rgba[(static_cast<std::size_t>(y) * wide + x) * 4];
            texel[0] = texel[1] = texel[2] = texel[3] = 255;
          }
        }
      }
    }
  }
  picture_ = Texture::create(wide, high, std::move(rgba));
}

void PixelText::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
  // The product is computed as an int, so it cannot overflow a byte: 128 * 128 / 255 gives 64.
  const auto alpha = static_cast<uint8_t>(color_.a * opacity / 255);
  if (!picture_ || alpha == 0) return;
  TexturedQuad quad;
  quad.texture = picture_.get();
  quad.source = Rect(0, 0, static_cast<float>(picture_->pixelsWide()),
                     static_cast<float>(picture_->pixelsHigh()));
  const Size size = getContentSize();
  quad.local = Rect(0, 0, size.width, size.height);
  quad.toDesign = toWorld;
  quad.tint = Color4B{color_.r, color_.g, color_.b, alpha};
  renderer.drawQuad(quad);
}

}  // namespace engine
