#include "engine/res/texture_cache.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>

#include "engine/base/current_instance.h"
#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/res/image.h"
#include "engine/res/picture_header.h"

namespace engine {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() = default;

TextureCache& TextureCache::shared() {
  return CurrentInstance<TextureCache>::require("TextureCache::shared");
}

RefPtr<Texture> TextureCache::addImage(const std::string& path) {
  adoptDecodedAhead();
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
  adoptDecodedAhead();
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

// One picture of a preload. A worker reads the file (the read hook
// unscrambles it) and decodes it when it is a PNG, which needs no SDL; a
// JPEG's bytes are kept for the calling thread, where SDL2_image decodes it.
struct Preload {
  std::string path;
  std::string fullPath;
  ImageFormat forced = ImageFormat::Auto;
  std::uintmax_t fileSize = 0;
  Data file;
  Image image;
  bool decoded = false;
};

void readAndDecode(const FileLoader& loader, Preload& job) {
  // Anything going wrong leaves the picture to the ordinary load, which
  // says why; nothing may escape a worker thread.
  try {
    job.file = loader.getDataQuietly(job.path);
    if (job.file.empty() || !Image::isPng(job.file.data(), job.file.size(), job.forced)) return;
    job.decoded = job.image.initWithImageDataQuietly(job.file.data(), job.file.size(), job.forced);
    job.file = Data();
  } catch (...) {
    job.file = Data();
    job.image = Image();
    job.decoded = false;
  }
}

// Runs `jobs` on up to `threads` threads, this one included, and returns
// when all are done. The biggest files go first, so that the longest
// decoding does not start last.
void runOnCores(const FileLoader& loader, std::vector<Preload>& jobs, size_t threads) {
  std::vector<Preload*> order;
  for (Preload& job : jobs) order.push_back(&job);
  std::stable_sort(order.begin(), order.end(),
                   [](const Preload* a, const Preload* b) { return a->fileSize > b->fileSize; });
  std::atomic<size_t> next{0};
  auto work = [&loader, &order, &next] {
    for (size_t i = next++; i < order.size(); i = next++) readAndDecode(loader, *order[i]);
  };
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: fewer do the same work
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

// The jobs for the pictures of `paths` that are not in `cached`, each file once.
std::vector<Preload> jobsFor(const FileLoader& loader, const std::vector<std::string>& paths,
                             const std::map<std::string, RefPtr<Texture>>& cached) {
  std::vector<Preload> jobs;
  std::set<std::string> taken;
  for (const std::string& path : paths) {
    std::string fullPath = loader.fullPathFor(path);
    if (cached.count(fullPath) || !taken.insert(fullPath).second) continue;
    Preload& job = jobs.emplace_back();
    job.path = path;
    job.forced = Image::formatForPath(fullPath);
    std::error_code ec;
    job.fileSize = std::filesystem::file_size(fullPath, ec);
    job.fullPath = std::move(fullPath);
  }
  return jobs;
}

// The cores this process may run on: hardware_concurrency counts the
// machine's, also when the process is pinned to a few.
size_t usableCores() {
#if defined(__linux__)
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

// Threads for `jobs`, leaving `spare` cores to the caller's own work.
size_t threadsFor(const std::vector<Preload>& jobs, size_t spare) {
  const size_t cores = usableCores();
  const size_t free = cores > spare ? cores - spare : 1;
  return std::min(free, jobs.size());
}

}  // namespace

// A decoding ahead owns all it works with: its own copy of the file loader
// and its jobs. Its thread ends before it is destroyed.
struct TextureCache::Ahead {
  FileLoader loader;
  std::vector<Preload> jobs;
  std::thread thread;

  ~Ahead() {
    if (thread.joinable()) thread.join();
  }
};

void TextureCache::decodeAhead(const std::vector<std::string>& paths) {
  ahead_.reset();
  auto ahead = std::make_unique<Ahead>();
  ahead->loader = FileLoader::shared();
  ahead->jobs = jobsFor(ahead->loader, paths, textures_);
  if (ahead->jobs.empty()) return;
  Ahead* work = ahead.get();
  try {
    work->thread =
        std::thread([work] { runOnCores(work->loader, work->jobs, threadsFor(work->jobs, 1)); });
  } catch (const std::system_error&) {
    return;  // no thread to be had: the pictures load as they are asked for
  }
  ahead_ = std::move(ahead);
}

void TextureCache::adoptDecodedAhead() {
  if (!ahead_) return;
  std::unique_ptr<Ahead> ahead = std::move(ahead_);
  ahead->thread.join();
  const FileLoader& loader = FileLoader::shared();
  for (Preload& job : ahead->jobs) {
    // A JPEG is decoded when it is asked for, on this thread; a picture the
    // loader now finds elsewhere is not the one decoded.
    if (!job.decoded || textures_.count(job.fullPath) ||
        loader.fullPathFor(job.path) != job.fullPath) {
      continue;
    }
    const int w = job.image.width();
    const int h = job.image.height();
    RefPtr<Texture> texture = Texture::create(w, h, job.image.takePixels(), job.fullPath);
    if (texture) textures_[job.fullPath] = texture;
  }
}

void TextureCache::preloadImages(const std::vector<std::string>& paths) {
  adoptDecodedAhead();
  const FileLoader& loader = FileLoader::shared();
  std::vector<Preload> jobs = jobsFor(loader, paths, textures_);
  if (jobs.empty()) return;
  runOnCores(loader, jobs, threadsFor(jobs, 0));
  // SDL's part, here and in the order asked: JPEG decoding and the textures.
  for (Preload& job : jobs) {
    if (!job.decoded && !job.file.empty()) {
      job.decoded =
          job.image.initWithImageDataQuietly(job.file.data(), job.file.size(), job.forced);
      job.file = Data();
    }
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

size_t TextureCache::removeUnusedTextures() {
  // The cache's own reference is the one left.
  return std::erase_if(textures_, [](const auto& entry) {
    return entry.second && entry.second->referenceCount() == 1;
  });
}

void TextureCache::removeAll() {
  ahead_.reset();
  textures_.clear();
}

}  // namespace engine
