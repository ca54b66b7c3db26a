// Gamepads through SDL's game controller API, plugged in and out while the
// game runs: the D-pad and the left stick move the focus ring, A presses,
// B is the back key (engine::kKeyBack, pressed and released with the
// button), Start presses a training's start button. The stick moves the ring
// once each time it is pushed past the middle of its travel.
#pragma once

#include <SDL.h>

#include <map>

#include "app/desktop/input_target.h"

namespace app {

class DesktopGamepads {
 public:
  /// `target` is not owned and must outlive this object. Opens the pads
  /// already plugged in; without SDL's game controller system (it could not
  /// start: logged) there are none.
  explicit DesktopGamepads(InputTarget& target);
  ~DesktopGamepads();
  DesktopGamepads(const DesktopGamepads&) = delete;
  DesktopGamepads& operator=(const DesktopGamepads&) = delete;

  /// Handles one event; false when it is not a gamepad event.
  bool handle(const SDL_Event& event);
  int padCount() const { return static_cast<int>(pads_.size()); }

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    // Where each stick axis leans now: -1, 0 or 1.
    int leanX = 0;
    int leanY = 0;
  };

  void open(int deviceIndex);
  void close(SDL_JoystickID id);
  void button(Uint8 button, bool pressed);
  void axis(Pad& pad, Uint8 axis, Sint16 value);

  InputTarget& target_;
  bool started_ = false;
  std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace app
