// Turns SDL's mouse, touch-screen and keyboard events into the game's
// touches and keys. The mouse's left button is touch 0; each finger on a
// touch screen gets its own id from 1 up. Escape and the platform back
// button are the back key (engine::kKeyBack); F11 and Ctrl+F toggle full
// screen. Key repeats are dropped: the game sees one press and one release.
// The arrows, Tab / Shift+Tab, Enter, Space, the number keys 1 to 5 (top row
// or keypad) and M go to the focus ring. While no button is down, the mouse
// pointer is a hand over what can be pressed.
#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "app/desktop/input_target.h"
#include "engine/base/geometry.h"

namespace app {

class DesktopInput {
 public:
  /// Output pixels (y down, from the top-left) to design units.
  using ToDesign = std::function<engine::Vec2(engine::Vec2 outputPixel)>;

  /// `target` is not owned and must outlive this object.
  DesktopInput(InputTarget& target, ToDesign toDesign);
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  /// The window's size in points (mouse coordinates) and its drawable size
  /// in pixels; they differ on high-density screens.
  void setWindowSize(engine::Size points, engine::Size pixels);

  /// Handles one event; false when it is not an input event of ours.
  bool handle(const SDL_Event& event);
  /// Cancels every touch in progress (the window lost the pointer or the
  /// game went to the background).
  void cancelAll();
  int touchesInProgress() const;

 private:
  engine::Vec2 fromMouse(int x, int y) const;
  engine::Vec2 fromFinger(float x, float y) const;
  bool handleKey(const SDL_KeyboardEvent& key, bool pressed);
  void hover(engine::Vec2 design);

  InputTarget& target_;
  ToDesign toDesign_;
  engine::Size points_{1, 1};
  engine::Size pixels_{1, 1};
  bool mouseDown_ = false;
  engine::Vec2 lastMouse_;
  struct Finger {
    int id;
    engine::Vec2 last;
  };
  std::map<SDL_FingerID, Finger> fingers_;
  int nextFingerId_ = 1;
  // Made on first use, freed with this object; null when SDL has none.
  SDL_Cursor* hand_ = nullptr;
  bool handShown_ = false;
};

}  // namespace app
