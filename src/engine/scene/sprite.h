// A node that shows a picture: a whole texture or a sprite frame. Its
// content size follows the picture (the frame's original size); its anchor
// is the centre.
#pragma once

#include <string>

#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

class Sprite : public Node {
 public:
  /// An empty sprite (draws nothing).
  static RefPtr<Sprite> create();
  static RefPtr<Sprite> createWithTexture(RefPtr<Texture> texture);
  static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);
  // Sprites of a file or a cached frame name: engine/res/sprite_from_cache.h.

  const char* typeName() const override { return "Sprite"; }
  std::string pictureName() const override;

  /// Shows the whole texture (null: nothing).
  void setTexture(RefPtr<Texture> texture);
  void setSpriteFrame(RefPtr<SpriteFrame> frame);
  const RefPtr<SpriteFrame>& getSpriteFrame() const { return frame_; }
  RefPtr<Texture> getTexture() const;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

 protected:
  Sprite();

 private:
  RefPtr<SpriteFrame> frame_;
};

}  // namespace engine
