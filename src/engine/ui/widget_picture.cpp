/*
 * Resolves a picture name to a sprite frame and draws that frame as one quad. load() picks the
 * cache by resource type and wraps a plain texture in a frame, so size() and draw() treat both
 * kinds alike. Without a frame, size() is zero and draw() submits nothing.
 */
#include "engine/ui/widget_picture.h"

#include "engine/render/renderer.h"
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"

namespace engine {

bool WidgetPicture::load(const std::string& name, TextureResType type) {
  name_ = name;
  type_ = type;
  frame_.reset();
  // An empty name succeeds with no frame held, so a true result does not imply loaded().
  if (name.empty()) return true;
  if (type == TextureResType::Plist) {
    frame_ = SpriteFrameCache::shared().getSpriteFrameByName(name);
  } else if (RefPtr<Texture> texture = TextureCache::shared().addImage(name)) {
    frame_ = SpriteFrame::createWithTexture(std::move(texture));
  }
  return frame_ != nullptr;
}

void WidgetPicture::clear() {
  name_.clear();
  frame_.reset();
}

Size WidgetPicture::size() const {
  if (!frame_) return {};
  const Size original = frame_->originalSize();
  if (original.width > 0 || original.height > 0) return original;
  return frame_->rect().size;
}

void WidgetPicture::draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t opacity,
                         Size boxSize) const {
  if (!frame_ || !frame_->texture()) return;
  const Size full = size();
  if (full.width <= 0 || full.height <= 0) return;
  const Rect& source = frame_->rect();
  // A trimmed frame sits in its untrimmed box, moved by its offset (y up).
  const Vec2 origin((full.width - source.size.width) * 0.5f + frame_->offset().x,
                    (full.height - source.size.height) * 0.5f + frame_->offset().y);
  TexturedQuad quad;
  quad.texture = frame_->texture().get();
  quad.source = source;
  quad.rotated = frame_->isRotated();
  quad.local = Rect(origin, source.size);
  // The scaling applies before toWorld, in the picture's own space: a 50 by 20 picture in a 100 by
  // 20 box doubles x only, trim offset included.
  quad.toDesign = toWorld.after(
      AffineTransform::scaling(boxSize.width / full.width, boxSize.height / full.height));
  quad.tint = Color4B{255, 255, 255, opacity};
  renderer.drawQuad(quad);
}

}  // namespace engine
