#include "engine/res/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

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

namespace {

// Below this many pictures a thread costs more than it saves.
constexpr size_t kMinPicturesForThreads = 2;

struct Decoding {
  std::string fullPath;
  Data file;
  ImageFormat format = ImageFormat::Auto;
  Image image;
  bool decoded = false;
};

}  // namespace

void TextureCache::preloadImages(const std::vector<std::string>& paths) {
  const FileLoader& loader = FileLoader::shared();
  std::vector<Decoding> jobs;
  std::set<std::string> taken;
  for (const std::string& path : paths) {
    std::string fullPath = loader.fullPathFor(path);
    if (textures_.count(fullPath) || !taken.insert(fullPath).second) continue;
    Data file = loader.getDataQuietly(path);
    if (file.empty()) continue;
    Decoding& job = jobs.emplace_back();
    job.format = Image::formatForPath(fullPath);
    job.fullPath = std::move(fullPath);
    job.file = std::move(file);
  }
  if (jobs.empty()) return;
  // The biggest files first, so that the longest decoding does not start last.
  std::vector<Decoding*> order;
  for (Decoding& job : jobs) order.push_back(&job);
  std::stable_sort(order.begin(), order.end(), [](const Decoding* a, const Decoding* b) {
    return a->file.size() > b->file.size();
  });
  std::atomic<size_t> next{0};
  auto work = [&order, &next] {
    for (size_t i = next++; i < order.size(); i = next++) {
      Decoding& job = *order[i];
      job.decoded =
          job.image.initWithImageDataQuietly(job.file.data(), job.file.size(), job.format);
      job.file = Data();
    }
  };
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t helpers =
      jobs.size() < kMinPicturesForThreads ? 0 : std::min(cores, jobs.size()) - 1;
  Image::initDecoders();
  std::vector<std::thread> threads;
  for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  for (Decoding& job : jobs) {
    if (!job.decoded) continue;
    const int w = job.image.width();
    const int h = job.image.height();
    RefPtr<Texture> texture = Texture::create(w, h, job.image.takePixels(), job.fullPath);
    if (texture) textures_[job.fullPath] = texture;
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

void TextureCache::removeAll() {
  textures_.clear();
}

}  // namespace engine
