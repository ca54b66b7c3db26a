/*
 * Builds sprite frames from a sheet's description or from a whole texture, the second by way of
 * the first.
 */
#include "engine/render/sprite_frame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(std::string name, RefPtr<Texture> texture, Rect rect,
                                        bool rotated, Vec2 offset, Size originalSize) {
  RefPtr<SpriteFrame> frame(new SpriteFrame());
  frame->name_ = std::move(name);
  frame->texture_ = std::move(texture);
  frame->rect_ = rect;
  frame->rotated_ = rotated;
  frame->offset_ = offset;
  // One side at or below zero is enough: 0 x 40 with a 32 x 48 rect gives 32 x 48.
  frame->originalSize_ =
      (originalSize.width <= 0.0f || originalSize.height <= 0.0f) ? rect.size : originalSize;
  return frame;
}

RefPtr<SpriteFrame> SpriteFrame::createWithTexture(RefPtr<Texture> texture) {
  if (!texture) return nullptr;
  const Size size = texture->contentSize();
  std::string name = texture->path();
  return create(std::move(name), std::move(texture), Rect(Vec2(), size));
}

}  // namespace engine
