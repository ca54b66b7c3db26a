/*
 * Makes a button from its spec, wires its touch handler and adds it to a parent.
 */
#include "game/menus/menu_button.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/ui/button.h"

engine::Button* addMenuButton(engine::Node* parent, const MenuButtonSpec& spec,
                              engine::Vec2 position, engine::Widget::TouchHandler handler) {
  engine::RefPtr<engine::Button> button = engine::Button::create(
      spec.normalPicture, spec.pressedPicture, "", engine::TextureResType::Local);
  // Nothing has been added to the parent at this point, so callers must expect null.
  if (!button) {
    engine::log("menu button %i could not be made", spec.tag);
    return nullptr;
  }
  button->setScale(spec.scale);
  button->setPosition(position);
  button->addTouchEventListener(std::move(handler));
  button->setTag(spec.tag);
  parent->addChild(button, spec.localZOrder);
  // The parent keeps the button alive; this pointer does not.
  return button.get();
}
