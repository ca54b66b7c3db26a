// A filled rectangle of one colour: its content size from the bottom-left
// corner of the node, the colour's alpha multiplied by the node's opacity.
// Charts and plain panels are drawn with it, without a picture file.
#pragma once

#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class ColorRect : public Node {
 public:
  static RefPtr<ColorRect> create(Color4B color, Size size);

  const char* typeName() const override { return "ColorRect"; }

  void setColor(Color4B color) { color_ = color; }
  Color4B getColor() const { return color_; }

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

 protected:
  ColorRect() = default;

 private:
  Color4B color_;
  // One white pixel, tinted: every backend draws it with its ordinary quad.
  // Each rectangle holds its own so that none outlives the renderer that
  // cached it by much.
  RefPtr<Texture> pixel_;
};

}  // namespace engine
