/*
 * Joins Sprite to the two caches: each function looks its name up first and touches a sprite only
 * when the lookup gave something.
 */
#include "engine/res/sprite_from_cache.h"

#include "engine/res/sprite_frame_cache.h"
#include "engine/res/texture_cache.h"

namespace engine {

RefPtr<Sprite> createSpriteFromFile(const std::string& file) {
  RefPtr<Texture> texture = TextureCache::shared().addImage(file);
  if (!texture) return nullptr;
  RefPtr<Sprite> sprite = Sprite::createWithTexture(std::move(texture));
  if (sprite) sprite->setFileName(file);
  return sprite;
}

RefPtr<Sprite> createSpriteWithFrameName(const std::string& name) {
  RefPtr<SpriteFrame> frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
  // The lookup has already logged the missing name, so the caller just gets null.
  if (!frame) return nullptr;
  return Sprite::createWithSpriteFrame(std::move(frame));
}

void setSpriteFrameByName(Sprite& sprite, const std::string& frameName) {
  RefPtr<SpriteFrame> frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
  if (frame) sprite.setSpriteFrame(std::move(frame));
}

}  // namespace engine
