// One picture of a widget: a file of the asset store (through the texture
// cache) or a frame of the sprite-frame cache, and how to draw it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/sprite_frame.h"

namespace engine {

class Renderer;

enum class TextureResType { Local, Plist };

class WidgetPicture {
 public:
  /// Loads `name`; on failure keeps the name, holds no frame and returns
  /// false (the caches have logged why). An empty name clears the picture.
  bool load(const std::string& name, TextureResType type);
  void clear();

  const std::string& name() const { return name_; }
  TextureResType type() const { return type_; }
  /// Null when nothing is loaded.
  const RefPtr<SpriteFrame>& frame() const { return frame_; }
  bool loaded() const { return frame_ != nullptr; }
  /// Untrimmed size of the picture, zero when nothing is loaded.
  Size size() const;

  /// Draws the picture stretched over a box of `boxSize` at the origin of
  /// `toWorld`'s space.
  void draw(Renderer& renderer, const AffineTransform& toWorld, std::uint8_t opacity,
            Size boxSize) const;

 private:
  std::string name_;
  TextureResType type_ = TextureResType::Local;
  RefPtr<SpriteFrame> frame_;
};

}  // namespace engine
