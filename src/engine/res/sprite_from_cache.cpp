// The Sprite entry points that go through the caches; the rest of Sprite
// lives in the scene module, which knows no file or cache.
#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"
#include "engine/scene/sprite.h"

namespace engine {

RefPtr<Sprite> Sprite::create(const std::string& file) {
  RefPtr<Texture> texture = TextureCache::shared().addImage(file);
  if (!texture) return nullptr;
  RefPtr<Sprite> sprite = createWithTexture(std::move(texture));
  if (sprite) sprite->file_ = file;
  return sprite;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
  RefPtr<SpriteFrame> frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
  if (!frame) return nullptr;
  return createWithSpriteFrame(std::move(frame));
}

void Sprite::setSpriteFrame(const std::string& frameName) {
  RefPtr<SpriteFrame> frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
  if (frame) setSpriteFrame(std::move(frame));
}

}  // namespace engine
