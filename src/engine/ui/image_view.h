// A widget that shows one picture, a file or a sprite frame. Its content
// size follows the picture unless a size was set explicitly.
#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "engine/ui/widget_picture.h"

namespace engine {

class ImageView : public Widget {
 public:
  /// A picture that cannot be loaded leaves the view empty (logged).
  static RefPtr<ImageView> create(const std::string& file = "",
                                  TextureResType type = TextureResType::Local);

  const char* typeName() const override { return "ImageView"; }
  std::string pictureName() const override { return picture_.name(); }

  /// Returns whether the picture loaded.
  bool loadTexture(const std::string& file, TextureResType type = TextureResType::Local);
  const WidgetPicture& picture() const { return picture_; }
  /// An explicit size: the picture is stretched over it from now on.
  void setContentSize(Size size) override;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

 protected:
  ImageView() = default;

 private:
  WidgetPicture picture_;
  bool explicitSize_ = false;
};

}  // namespace engine
