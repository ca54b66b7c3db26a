// A picture in memory: RGBA8 pixels plus the slot a renderer uses to cache
// its GPU copy. Textures are shared through RefPtr by sprites, frames and caches.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Texture : public Ref {
 public:
  /// Called with the renderer's handle when the texture dies or the handle is replaced.
  using HandleDeleter = std::function<void(void* handle)>;
  /// Makes the pixels of a deferred texture: w * h * 4 bytes, or empty on failure.
  using PixelSource = std::function<std::vector<uint8_t>()>;

  /// `rgba` holds w * h * 4 bytes, rows from the top, or is empty for a
  /// size-only texture (tests, offscreen captures). A wrong length is
  /// logged and dropped, leaving a size-only texture. Negative sizes become 0.
  static RefPtr<Texture> create(int w, int h, std::vector<uint8_t> rgba, std::string path = {});

  /// A texture whose size is known now and whose pixels are made by `source`
  /// the first time pixels() is asked for (a big sprite sheet need not be
  /// decoded before anything draws from it). Main thread only.
  static RefPtr<Texture> createDeferred(int w, int h, std::string path, PixelSource source);

  int pixelsWide() const { return width_; }
  int pixelsHigh() const { return height_; }
  /// Size in pixels as a Size (a texture's content is one design unit per pixel).
  Size contentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
  /// RGBA8, row 0 at the top; empty for a size-only texture. A deferred
  /// texture, or one whose pixels were released, makes them here, once.
  const std::vector<uint8_t>& pixels() const;
  /// False while a deferred texture has not made its pixels yet, or while
  /// released pixels wait to be made again.
  bool hasPixelsReady() const { return !source_; }
  /// Lets the pixels go while a renderer holds a copy of its own (a
  /// window's, for as long as the game runs): `again` makes them once more
  /// the first time pixels() is asked for afterwards (another renderer).
  /// Nothing happens to a texture without pixels or with pixels still to
  /// make. Main thread only.
  void releasePixels(PixelSource again);
  /// File it came from ("" when built in memory).
  const std::string& path() const { return path_; }

  /// Renderer cache slot. A renderer uploads the pixels once and stores its
  /// own object here; `deleter` runs when the texture is destroyed or the
  /// handle is replaced. Main thread only. Null until a renderer sets it.
  void* rendererHandle() const { return handle_; }
  void setRendererHandle(void* handle, HandleDeleter deleter);
  /// Bumped by replacePixels(); a renderer re-uploads when its copy is older.
  uint64_t generation() const { return generation_; }
  /// Replaces the pixels (same rules as create) and bumps generation().
  void replacePixels(int w, int h, std::vector<uint8_t> rgba);

  ~Texture() override;

 private:
  Texture() = default;

  int width_ = 0;
  int height_ = 0;
  // Mutable: a deferred texture fills them on the first read.
  mutable std::vector<uint8_t> pixels_;
  mutable PixelSource source_;
  std::string path_;
  void* handle_ = nullptr;
  HandleDeleter deleter_;
  uint64_t generation_ = 0;
};

}  // namespace engine
