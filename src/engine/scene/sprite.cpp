/*
 * Draws one sprite frame as a textured quad. createWithTexture(), createWithSpriteFrame() and
 * setTexture() all end in setSpriteFrame(), which stores the frame and resizes the node to match.
 * Node::visit() later calls draw() with the world transform and the cascaded opacity.
 */
#include "engine/scene/sprite.h"

#include "engine/render/renderer.h"

namespace engine {

Sprite::Sprite() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

RefPtr<Sprite> Sprite::create() {
  RefPtr<Sprite> sprite(new Sprite());
  return sprite->init() ? sprite : nullptr;
}

RefPtr<Sprite> Sprite::createWithTexture(RefPtr<Texture> texture) {
  RefPtr<Sprite> sprite = create();
  if (sprite) sprite->setTexture(std::move(texture));
  return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
  RefPtr<Sprite> sprite = create();
  if (sprite) sprite->setSpriteFrame(std::move(frame));
  return sprite;
}

std::string Sprite::pictureName() const {
  if (!frame_) return {};
  // file_ takes precedence over the frame's name, and the texture's path is the last resort.
  if (!file_.empty()) return file_;
  if (!frame_->name().empty()) return frame_->name();
  return frame_->texture() ? frame_->texture()->path() : std::string();
}

void Sprite::setTexture(RefPtr<Texture> texture) {
  setSpriteFrame(SpriteFrame::createWithTexture(std::move(texture)));
}

void Sprite::setSpriteFrame(RefPtr<SpriteFrame> frame) {
  frame_ = std::move(frame);
  // A file name left from the previous picture would otherwise still be reported by pictureName().
  file_.clear();
  // Uses the untrimmed size, so frames trimmed differently keep the same anchor point and bounds.
  setContentSize(frame_ ? frame_->originalSize() : Size());
}

RefPtr<Texture> Sprite::getTexture() const {
  return frame_ ? frame_->texture() : nullptr;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
  if (!frame_ || !frame_->texture() || opacity == 0) return;
  const Rect& rect = frame_->rect();
  const Size original = frame_->originalSize();
  TexturedQuad quad;
  quad.texture = frame_->texture().get();
  quad.source = rect;
  quad.rotated = frame_->isRotated();
  // A trimmed frame sits inside its original size, shifted by its offset.
  quad.local = Rect((original.width - rect.size.width) * 0.5f + frame_->offset().x,
                    (original.height - rect.size.height) * 0.5f + frame_->offset().y,
                    rect.size.width, rect.size.height);
  quad.toDesign = toWorld;
  quad.tint = Color4B{255, 255, 255, opacity};
  renderer.drawQuad(quad);
}

}  // namespace engine
