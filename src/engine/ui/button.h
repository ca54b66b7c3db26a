// A widget with normal, pressed and disabled pictures, each a file or a
// sprite frame. It shows the pressed picture while a touch that began on it
// is held inside it, and the disabled one while disabled (the normal one
// when a picture is missing). Takes touches from creation on. Under a
// resting mouse pointer (hovered) it draws a little larger.
#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "engine/ui/widget_picture.h"

namespace engine {

class Button : public Widget {
 public:
  static constexpr float kHoverScale = 1.08f;

  /// Null only if the object cannot be built; a picture that cannot be
  /// loaded leaves the button without it (logged).
  static RefPtr<Button> create(const std::string& normal = "", const std::string& pressed = "",
                               const std::string& disabled = "",
                               TextureResType type = TextureResType::Local);

  const char* typeName() const override { return "Button"; }
  /// The normal picture's name.
  std::string pictureName() const override { return normal_.name(); }
  const std::string& normalPictureName() const { return normal_.name(); }

  /// Each returns whether the picture loaded. The content size follows the
  /// normal picture unless a size was set explicitly.
  bool loadTextureNormal(const std::string& file, TextureResType type = TextureResType::Local);
  bool loadTexturePressed(const std::string& file, TextureResType type = TextureResType::Local);
  bool loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::Local);

  /// An explicit size: the pictures are stretched over it from now on.
  void setContentSize(Size size) override;

  /// The picture drawn now (normal, pressed or disabled).
  const WidgetPicture& shownPicture() const;

  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) override;

 protected:
  Button();

 private:
  WidgetPicture normal_;
  WidgetPicture pressed_;
  WidgetPicture disabled_;
  bool explicitSize_ = false;
};

}  // namespace engine
