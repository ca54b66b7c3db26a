/*
 * Hands input on to two engine objects: touches and raw keys go to the director's dispatcher,
 * focus keys and presses to the shared focus navigator. The only state kept between calls is the
 * widget that wears the hover look, which hover() moves along with the pointer.
 */
#include "app/desktop/director_input.h"

#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/ui/focus_navigator.h"

namespace app {
namespace {

engine::EventDispatcher& dispatcher() {
  return engine::Director::instance().getEventDispatcher();
}

}  // namespace

void DirectorInput::touchBegan(int id, engine::Vec2 design) {
  // A touch means the player has turned to pointing, so the ring goes before the touch is
  // delivered.
  engine::FocusNavigator::shared().hideRing();
  dispatcher().dispatchTouchBegan(id, design);
}
void DirectorInput::touchMoved(int id, engine::Vec2 design) {
  dispatcher().dispatchTouchMoved(id, design);
}
void DirectorInput::touchEnded(int id, engine::Vec2 design) {
  dispatcher().dispatchTouchEnded(id, design);
}
void DirectorInput::touchCancelled(int id, engine::Vec2 design) {
  dispatcher().dispatchTouchCancelled(id, design);
}
void DirectorInput::key(int code, bool pressed) {
  dispatcher().dispatchKey(code, pressed);
}

void DirectorInput::focusKey(engine::FocusKey key) {
  engine::FocusNavigator::shared().handleKey(key);
}

void DirectorInput::focusPress(bool down) {
  auto& focus = engine::FocusNavigator::shared();
  if (down) {
    focus.pressDown();
  } else {
    focus.pressUp();
  }
}

bool DirectorInput::hover(engine::Vec2 design) {
  engine::Node* under = engine::FocusNavigator::shared().pressableAt(design);
  auto* widget = dynamic_cast<engine::Widget*>(under);
  // Moving within one button changes nothing. On a change the old look goes off before the new one
  // comes on, and a null widget just clears it.
  if (widget != hovered_.get()) {
    if (hovered_) hovered_->setHovered(false);
    hovered_ = engine::RefPtr<engine::Widget>(widget);
    if (hovered_) hovered_->setHovered(true);
  }
  // Tests the node, not the widget: a pressable node that is no Widget still gets the hand
  // pointer, but no hover look.
  return under != nullptr;
}

}  // namespace app
