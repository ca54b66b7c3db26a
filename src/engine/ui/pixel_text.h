// One line of text in the built-in pixel font (pixel_font.h), in one colour.
// Each font pixel is `pixelSize` design units; glyphs are one font pixel
// apart. Its content size is the line's, from the bottom-left corner.
#pragma once

#include <string>

#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class PixelText : public Node {
 public:
  /// Null when `pixelSize` is not positive.
  static RefPtr<PixelText> create(const std::string& text, float pixelSize, Color4B color);

  const char* typeName() const override { return "PixelText"; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setColor(Color4B color) { color_ = color; }
  Color4B getColor() const { return color_; }
  /// The width `text` takes at `pixelSize`, without making it.
  static float widthOf(const std::string& text, float pixelSize);

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

 protected:
  PixelText() = default;

 private:
  std::string text_;
  float pixelSize_ = 1.0f;
  Color4B color_;
  /// White glyphs on transparent, tinted when drawn; null for an empty text.
  RefPtr<Texture> picture_;
};

}  // namespace engine
