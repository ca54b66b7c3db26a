// The desktop's input delivered to the director's event dispatcher, and the
// full-screen key to the window.
#pragma once

#include "app/desktop/desktop_window.h"
#include "app/desktop/input_target.h"

namespace app {

class DirectorInput : public InputTarget {
 public:
  /// `window` is not owned and must outlive this object.
  explicit DirectorInput(DesktopWindow& window) : window_(window) {}

  void touchBegan(int id, engine::Vec2 design) override;
  void touchMoved(int id, engine::Vec2 design) override;
  void touchEnded(int id, engine::Vec2 design) override;
  void touchCancelled(int id, engine::Vec2 design) override;
  void key(int code, bool pressed) override;
  void toggleFullscreen() override { window_.toggleFullscreen(); }

 private:
  DesktopWindow& window_;
};

}  // namespace app
