#include "engine/res/texture_cache.h"

#include "engine/res/file_loader.h"
#include "engine/res/image.h"

namespace engine {

TextureCache& TextureCache::shared() {
  static TextureCache cache;
  return cache;
}

RefPtr<Texture> TextureCache::addImage(const std::string& path) {
  const std::string fullPath = FileLoader::shared().fullPathFor(path);
  if (auto it = textures_.find(fullPath); it != textures_.end()) return it->second;
  Image image;
  if (!image.initWithImageFile(path)) return nullptr;
  const int w = image.width();
  const int h = image.height();
  std::vector<std::uint8_t> pixels = image.pixels();
  RefPtr<Texture> texture = Texture::create(w, h, std::move(pixels), fullPath);
  if (texture) textures_[fullPath] = texture;
  return texture;
}

RefPtr<Texture> TextureCache::getTextureForKey(const std::string& key) const {
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  if (auto it = textures_.find(FileLoader::shared().fullPathFor(key)); it != textures_.end()) {
    return it->second;
  }
  return nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
  if (textures_.erase(key) == 0) textures_.erase(FileLoader::shared().fullPathFor(key));
}

void TextureCache::removeAll() {
  textures_.clear();
}

}  // namespace engine
