// A named region of a texture, as sprite sheets describe their frames.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  /// `rect`: the frame's region in the texture, in pixels, origin at the
  /// texture's top-left corner, y down; its size is the picture's size as shown
  /// (before rotation). `rotated`: the region is stored turned 90 degrees
  /// clockwise in the texture, so it occupies rect.size.height x rect.size.width
  /// pixels from rect.origin. `offset`: from the centre of `originalSize` to the
  /// centre of the trimmed region, in pixels, y up. `originalSize`: untrimmed
  /// size; zero means rect.size.
  static RefPtr<SpriteFrame> create(std::string name, RefPtr<Texture> texture, Rect rect,
                                    bool rotated = false, Vec2 offset = {}, Size originalSize = {});
  /// The whole texture as one frame named after its path.
  static RefPtr<SpriteFrame> createWithTexture(RefPtr<Texture> texture);

  const std::string& name() const { return name_; }
  const RefPtr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  bool isRotated() const { return rotated_; }
  Vec2 offset() const { return offset_; }
  Size originalSize() const { return originalSize_; }

 private:
  SpriteFrame() = default;

  std::string name_;
  RefPtr<Texture> texture_;
  Rect rect_;
  bool rotated_ = false;
  Vec2 offset_;
  Size originalSize_;
};

}  // namespace engine
