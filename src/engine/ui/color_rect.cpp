/*
 * Paints a rectangle by stretching one white pixel over the node's content size and tinting it.
 */
#include "engine/ui/color_rect.h"

#include <vector>

#include "engine/render/renderer.h"

namespace engine {

RefPtr<ColorRect> ColorRect::create(Color4B color, Size size) {
  RefPtr<ColorRect> rect(new ColorRect());
  if (!rect->init()) return nullptr;
  rect->color_ = color;
  rect->pixel_ = Texture::create(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  rect->setContentSize(size);
  return rect;
}

void ColorRect::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
  const Size size = getContentSize();
  // The product is an int, so it does not wrap before the division: 128 * 128 / 255 gives 64. A
  // result that rounds down to 0 skips the draw.
  const auto alpha = static_cast<uint8_t>(color_.a * opacity / 255);
  if (alpha == 0 || size.width <= 0 || size.height <= 0) return;
  TexturedQuad quad;
  quad.texture = pixel_.get();
  quad.source = Rect(0, 0, 1, 1);
  quad.local = Rect(0, 0, size.width, size.height);
  quad.toDesign = toWorld;
  quad.tint = Color4B{color_.r, color_.g, color_.b, alpha};
  renderer.drawQuad(quad);
}

}  // namespace engine
