#include "engine/res/texture_cache.h"

#include <set>

#include "engine/base/current_instance.h"
#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/res/image.h"
#include "engine/res/picture_header.h"

namespace engine {

TextureCache& TextureCache::shared() {
  return CurrentInstance<TextureCache>::require("TextureCache::shared");
}

RefPtr<Texture> TextureCache::addImage(const std::string& path) {
  const std::string fullPath = FileLoader::shared().fullPathFor(path);
  if (auto it = textures_.find(fullPath); it != textures_.end()) return it->second;
  Image image;
  if (!image.initWithImageFile(path)) return nullptr;
  const int w = image.width();
  const int h = image.height();
  RefPtr<Texture> texture = Texture::create(w, h, image.takePixels(), fullPath);
  if (texture) textures_[fullPath] = texture;
  return texture;
}

RefPtr<Texture> TextureCache::addImageDeferred(const std::string& path) {
  const std::string fullPath = FileLoader::shared().fullPathFor(path);
  if (auto it = textures_.find(fullPath); it != textures_.end()) return it->second;
  const Data data = FileLoader::shared().getData(path);
  if (data.empty()) return nullptr;
  std::optional<PictureSize> size = readPictureSize(data.data(), data.size(), ImageFormat::Png);
  if (!size) size = readPictureSize(data.data(), data.size(), ImageFormat::Jpeg);
  if (!size || size->width == 0 || size->height == 0 || size->width > kMaxPictureSide ||
      size->height > kMaxPictureSide) {
    return addImage(path);
  }
  const int w = static_cast<int>(size->width);
  const int h = static_cast<int>(size->height);
  RefPtr<Texture> texture = Texture::createDeferred(w, h, fullPath, [path, w, h] {
    Image image;
    if (!image.initWithImageFile(path)) return std::vector<std::uint8_t>();
    if (image.width() != w || image.height() != h) {
      log("TextureCache: %s decodes to %dx%d, its header said %dx%d", path.c_str(), image.width(),
          image.height(), w, h);
      return std::vector<std::uint8_t>();
    }
    return image.takePixels();
  });
  textures_[fullPath] = texture;
  return texture;
}

void TextureCache::preloadImages(const std::vector<std::string>& paths) {
  const FileLoader& loader = FileLoader::shared();
  std::set<std::string> taken;
  // Decoded one after another on this thread: SDL's decoders share its
  // pixel-format list, which ThreadSanitizer reports as a race when several
  // threads create and free surfaces at once.
  for (const std::string& path : paths) {
    std::string fullPath = loader.fullPathFor(path);
    if (textures_.count(fullPath) || !taken.insert(fullPath).second) continue;
    const Data file = loader.getDataQuietly(path);
    if (file.empty()) continue;
    Image image;
    if (!image.initWithImageDataQuietly(file.data(), file.size(), Image::formatForPath(fullPath))) {
      continue;
    }
    const int w = image.width();
    const int h = image.height();
    RefPtr<Texture> texture = Texture::create(w, h, image.takePixels(), fullPath);
    if (texture) textures_[fullPath] = texture;
  }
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

size_t TextureCache::removeUnusedTextures() {
  // The cache's own reference is the one left.
  return std::erase_if(textures_, [](const auto& entry) {
    return entry.second && entry.second->referenceCount() == 1;
  });
}

void TextureCache::removeAll() {
  textures_.clear();
}

}  // namespace engine
