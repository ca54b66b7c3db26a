// A node that shows a picture: a whole texture or a sprite frame. Its
// content size follows the picture (the frame's original size); its anchor
// is the centre.
#pragma once

#include <string>
#include <utility>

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
  /// The file name the sprite was created with while it shows that file,
  /// else the frame's name (a whole texture's frame is named by its path).
  std::string pictureName() const override;

  /// Shows the whole texture (null: nothing).
  void setTexture(RefPtr<Texture> texture);
  void setSpriteFrame(RefPtr<SpriteFrame> frame);
  /// Names the picture now shown by the file it was loaded from, as the game
  /// asked for it, rather than the full path it was found at. Cleared when
  /// another picture is set.
  void setFileName(std::string file) { file_ = std::move(file); }
  const RefPtr<SpriteFrame>& getSpriteFrame() const { return frame_; }
  RefPtr<Texture> getTexture() const;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

 protected:
  Sprite();

 private:
  RefPtr<SpriteFrame> frame_;
  // The asset name of the picture shown, when it came from a file.
  std::string file_;
};

}  // namespace engine
