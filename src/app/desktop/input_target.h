// Where the desktop's input goes: touches in design units and key codes.
// The game binds it to the director's event dispatcher; tests record it.
#pragma once

#include "engine/base/geometry.h"

namespace app {

class InputTarget {
 public:
  virtual ~InputTarget() = default;
  virtual void touchBegan(int id, engine::Vec2 design) = 0;
  virtual void touchMoved(int id, engine::Vec2 design) = 0;
  virtual void touchEnded(int id, engine::Vec2 design) = 0;
  virtual void touchCancelled(int id, engine::Vec2 design) = 0;
  virtual void key(int code, bool pressed) = 0;
  virtual void toggleFullscreen() = 0;
};

}  // namespace app
