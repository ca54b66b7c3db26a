// The desktop's input delivered to the director's event dispatcher and the
// focus navigator, the hover look to the button under the mouse pointer,
// and the full-screen key to the window.
#pragma once

#include "app/desktop/desktop_window.h"
#include "app/desktop/input_target.h"
#include "engine/base/ref.h"
#include "engine/ui/widget.h"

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
  void focusKey(engine::FocusKey key) override;
  void focusPress(bool down) override;
  /// Shows the hover look on the button under the pointer.
  bool hover(engine::Vec2 design) override;
  void toggleFullscreen() override { window_.toggleFullscreen(); }

 private:
  DesktopWindow& window_;
  // Held so that the look can be taken off even when its scene has gone.
  engine::RefPtr<engine::Widget> hovered_;
};

}  // namespace app
