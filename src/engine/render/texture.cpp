#include "engine/render/texture.h"

#include <algorithm>

#include "engine/base/log.h"

namespace engine {
namespace {

// Keeps a texture's bytes consistent with its size: a picture of the wrong
// length would make any renderer read past the end.
std::vector<uint8_t> checkedPixels(int w, int h, std::vector<uint8_t> rgba,
                                   const std::string& path) {
  const size_t expected = static_cast<size_t>(w) * static_cast<size_t>(h) * 4u;
  if (!rgba.empty() && rgba.size() != expected) {
    log("Texture: %s has %zu bytes for %dx%d, pixels dropped", path.c_str(), rgba.size(), w, h);
    return {};
  }
  return rgba;
}

}  // namespace

RefPtr<Texture> Texture::create(int w, int h, std::vector<uint8_t> rgba, std::string path) {
  RefPtr<Texture> texture(new Texture());
  texture->path_ = std::move(path);
  texture->replacePixels(w, h, std::move(rgba));
  texture->generation_ = 0;
  return texture;
}

RefPtr<Texture> Texture::createDeferred(int w, int h, std::string path, PixelSource source) {
  RefPtr<Texture> texture = create(w, h, {}, std::move(path));
  texture->source_ = std::move(source);
  return texture;
}

const std::vector<uint8_t>& Texture::pixels() const {
  if (source_) {
    // Taken out first, so that a source that fails or asks again cannot loop.
    PixelSource source = std::move(source_);
    source_ = nullptr;
    pixels_ = checkedPixels(width_, height_, source(), path_);
  }
  return pixels_;
}

void Texture::releasePixels(PixelSource again) {
  if (source_ || pixels_.empty() || !again) return;
  // Swapped out, not cleared: clear() keeps the capacity.
  std::vector<uint8_t>().swap(pixels_);
  source_ = std::move(again);
}

void Texture::replacePixels(int w, int h, std::vector<uint8_t> rgba) {
  source_ = nullptr;
  width_ = std::max(0, w);
  height_ = std::max(0, h);
  pixels_ = checkedPixels(width_, height_, std::move(rgba), path_);
  ++generation_;
}

void Texture::setRendererHandle(void* handle, HandleDeleter deleter) {
  if (handle_ && deleter_ && handle_ != handle) deleter_(handle_);
  handle_ = handle;
  deleter_ = std::move(deleter);
}

Texture::~Texture() {
  if (handle_ && deleter_) deleter_(handle_);
}

}  // namespace engine
