#include "game/core/layout_screen.h"

#include "engine/base/log.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/widget_finder.h"
#include "game/core/game_data.h"
#include "game/core/key_release.h"

bool LayoutScreen::loadLayout() {
  engine::RefPtr<engine::Widget> root = engine::LayoutLoader::load(layoutFile_);
  if (!root) return false;
  root_ = root.get();
  addChild(root, 0);
  GameData::sharedGameData()->AddNodeX(root_, 0.5f);
  return true;
}

void LayoutScreen::listenForBackKey() {
  listenForKeyRelease(this, [this](int keyCode) {
    if (keyCode == engine::kKeyBack) onBackKey();
  });
}

void LayoutScreen::attachButtonHandler(engine::Widget* widget) {
  if (widget != nullptr) widget->addTouchEventListener(buttonHandler());
}

engine::Widget::TouchHandler LayoutScreen::buttonHandler() {
  // Every button is part of this layer's tree, so the layer outlives each call.
  return [this](engine::Ref* sender, engine::TouchEventType type) { handleTouch(sender, type); };
}

void LayoutScreen::handleTouch(engine::Ref* sender, engine::TouchEventType type) {
  if (type != engine::TouchEventType::Ended) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (node == nullptr) return;
  onButton(node->getTag(), node);
}

engine::Node* LayoutScreen::findWidget(int tag) const {
  engine::Node* node = engine::findByTag(root_, tag);
  if (node == nullptr) engine::log("%s: no widget with tag %i in %s", typeName(), tag, layoutFile_);
  return node;
}

engine::Widget* LayoutScreen::findButton(int tag) const {
  auto* button = dynamic_cast<engine::Widget*>(engine::findByTag(root_, tag));
  if (button == nullptr) engine::log("%s has no button with tag %i", layoutFile_, tag);
  return button;
}

void LayoutScreen::logWrongWidgetKind(int tag) const {
  engine::log("%s: the widget with tag %i in %s is not of the kind expected", typeName(), tag,
              layoutFile_);
}
