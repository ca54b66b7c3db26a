#include "game/core/menu_button.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/ui/button.h"

engine::Button* addMenuButton(engine::Node* parent, const MenuButtonDef& def, engine::Vec2 position,
                              engine::Widget::TouchHandler handler) {
  engine::RefPtr<engine::Button> button = engine::Button::create(
      def.normalPicture, def.pressedPicture, "", engine::TextureResType::Local);
  if (!button) {
    engine::log("menu button %i could not be made", def.tag);
    return nullptr;
  }
  button->setScale(def.scale);
  button->setPosition(position);
  button->addTouchEventListener(std::move(handler));
  button->setTag(def.tag);
  parent->addChild(button, def.localZOrder);
  return button.get();
}
