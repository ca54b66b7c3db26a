/*
 * Keeps three pictures and picks one at draw time from the enabled and highlighted states. Only
 * the normal picture feeds the content size, and only until setContentSize() is called; draw()
 * passes that size to whichever picture is shown.
 */
#include "engine/ui/button.h"

namespace engine {

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled, TextureResType type) {
  RefPtr<Button> button(new Button());
  if (!button->init()) return nullptr;
  button->loadTextureNormal(normal, type);
  button->loadTexturePressed(pressed, type);
  button->loadTextureDisabled(disabled, type);
  return button;
}

Button::Button() {
  setTouchEnabled(true);
}

bool Button::loadTextureNormal(const std::string& file, TextureResType type) {
  const bool ok = normal_.load(file, type);
  // Node's version is called directly, since the override would set explicitSize_ and later normal
  // pictures would no longer change the size.
  if (!explicitSize_) Node::setContentSize(normal_.size());
  return ok;
}

bool Button::loadTexturePressed(const std::string& file, TextureResType type) {
  return pressed_.load(file, type);
}

bool Button::loadTextureDisabled(const std::string& file, TextureResType type) {
  return disabled_.load(file, type);
}

void Button::setContentSize(Size size) {
  explicitSize_ = true;
  Node::setContentSize(size);
}

const WidgetPicture& Button::shownPicture() const {
  // A disabled button without a loaded disabled picture gets the normal one, even while
  // highlighted.
  if (!isEnabled() && disabled_.loaded()) return disabled_;
  if (isEnabled() && isHighlighted() && pressed_.loaded()) return pressed_;
  return normal_;
}

void Button::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity) {
  const Size size = getContentSize();
  if (!isHovered() || !isEnabled() || isHighlighted()) {
    shownPicture().draw(renderer, toWorld, opacity, size);
    return;
  }
  // The hover look grows the picture about its centre; the node itself keeps
  // its scale, so nothing the game or a trace reads changes.
  const float cx = size.width / 2;
  const float cy = size.height / 2;
  // Applied from the last step to the first: centre to the origin, scale, then back. At width 100
  // and scale 1.08 the edges land at -4 and 104.
  const AffineTransform grow = AffineTransform::translation(cx, cy)
                                   .after(AffineTransform::scaling(kHoverScale, kHoverScale))
                                   .after(AffineTransform::translation(-cx, -cy));
  shownPicture().draw(renderer, toWorld.after(grow), opacity, size);
}

}  // namespace engine
