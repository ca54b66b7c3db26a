// Where the desktop's input goes: touches in design units, key codes, the
// focus ring's keys and the resting mouse pointer.
// The game binds it to the director's event dispatcher; tests record it.
#pragma once

#include "engine/base/geometry.h"
#include "engine/ui/focus_key.h"

namespace app {

class InputTarget {
 public:
  virtual ~InputTarget() = default;
  virtual void touchBegan(int id, engine::Vec2 design) = 0;
  virtual void touchMoved(int id, engine::Vec2 design) = 0;
  virtual void touchEnded(int id, engine::Vec2 design) = 0;
  virtual void touchCancelled(int id, engine::Vec2 design) = 0;
  virtual void key(int code, bool pressed) = 0;
  /// A key or gamepad button that moves or uses the focus ring.
  virtual void focusKey(engine::FocusKey key) = 0;
  /// Enter, Space or a pad's A going down or up: the ring's press, held for
  /// as long as the key is.
  virtual void focusPress(bool down) = 0;
  /// The mouse pointer moved with no button down; returns whether what lies
  /// under it can be pressed (the pointer becomes a hand).
  virtual bool hover(engine::Vec2 design) = 0;
  virtual void toggleFullscreen() = 0;
};

}  // namespace app
