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
  /// Loads the picture through the texture cache; null when it cannot be
  /// loaded. The sprite is named by `file` as given, never by the full path
  /// the file loader found it at. Defined by the resources module.
  static RefPtr<Sprite> create(const std::string& file);
  /// Frame from the sprite-frame cache; null when unknown. Defined by the
  /// resources module.
  static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);

  const char* typeName() const override { return "Sprite"; }
  /// The file name the sprite was created with while it shows that file,
  /// else the frame's name (a whole texture's frame is named by its path).
  std::string pictureName() const override;

  /// Shows the whole texture (null: nothing).
  void setTexture(RefPtr<Texture> texture);
  void setSpriteFrame(RefPtr<SpriteFrame> frame);
  /// Frame from the sprite-frame cache; an unknown name is logged and ignored.
  /// Defined by the resources module.
  void setSpriteFrame(const std::string& frameName);
  const RefPtr<SpriteFrame>& getSpriteFrame() const { return frame_; }
  RefPtr<Texture> getTexture() const;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

 protected:
  Sprite();

 private:
  RefPtr<SpriteFrame> frame_;
  // The asset name of a picture loaded from a file by create(file); cleared
  // whenever another picture is set.
  std::string file_;
};

}  // namespace engine
