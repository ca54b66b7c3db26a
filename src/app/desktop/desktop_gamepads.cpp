/*
 * Translates SDL game controller events into calls on an InputTarget. handle() is the way in:
 * added and removed events keep pads_ in step with the open controllers, and button and axis
 * events are passed on only for pads found there. Buttons act straight from the event, whereas
 * stick motion is compared with the lean stored in the pad, so that one push gives one focus step.
 * Pads are keyed by SDL's instance id, which stays the same while a pad is plugged in, unlike its
 * device index.
 */
#include "app/desktop/desktop_gamepads.h"

#include <array>
#include <utility>

#include "engine/base/log.h"
#include "engine/input/event_listener_keyboard.h"

namespace app {
namespace {

using engine::FocusKey;

// These act on the press alone; A and B are handled apart in button() because their release is
// passed on too.
constexpr std::array<std::pair<SDL_GameControllerButton, FocusKey>, 5> kButtons{{
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, FocusKey::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, FocusKey::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, FocusKey::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, FocusKey::Down},
    {SDL_CONTROLLER_BUTTON_START, FocusKey::Start},
}};

// Past this the stick leans; back under the smaller one it is at rest, so a
// stick held near the edge does not flicker.
constexpr int kLeanAt = 16000;
constexpr int kRestAt = 8000;

// Between the two limits the previous lean stands: from rest, the values 17000, 12000, 9000 and
// 7000 give 1, 1, 1 and 0, while 12000 straight from rest stays 0.
int leanOf(int previous, Sint16 value) {
  if (value >= kLeanAt) return 1;
  if (value <= -kLeanAt) return -1;
  if (value > -kRestAt && value < kRestAt) return 0;
  return previous;
}

}  // namespace

DesktopGamepads::DesktopGamepads(InputTarget& target) : target_(target) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    engine::log("desktop: no gamepads (%s)", SDL_GetError());
    return;
  }
  started_ = true;
  // The pads plugged in before the start also arrive as added events, which
  // open() takes twice without harm; opening them here covers a platform
  // that does not send them.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

// Controllers are closed while their subsystem still runs. SDL counts subsystem starts, so the
// quit is made only when the start in the constructor succeeded.
DesktopGamepads::~DesktopGamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
  pads_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void DesktopGamepads::open(int deviceIndex) {
  if (!started_ || !SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // SDL counts repeated opens of one controller, so opening a known pad again would leave a count
  // that the single close here does not undo.
  if (id < 0 || pads_.contains(id)) return;
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    engine::log("desktop: gamepad %d could not be opened (%s)", deviceIndex, SDL_GetError());
    return;
  }
  pads_[id] = Pad{controller};
  engine::log("desktop: gamepad \"%s\" plugged in", SDL_GameControllerName(controller));
}

void DesktopGamepads::close(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
  engine::log("desktop: a gamepad was unplugged");
}

void DesktopGamepads::button(Uint8 button, bool pressed) {
  if (button == SDL_CONTROLLER_BUTTON_A) {
    target_.focusPress(pressed);
    return;
  }
  if (button == SDL_CONTROLLER_BUTTON_B) {
    target_.key(engine::kKeyBack, pressed);
    return;
  }
  if (!pressed) return;
  for (const auto& [known, key] : kButtons) {
    if (known == button) target_.focusKey(key);
  }
}

void DesktopGamepads::axis(Pad& pad, Uint8 axis, Sint16 value) {
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    const int lean = leanOf(pad.leanX, value);
    // A step is sent only for a new lean away from rest; a jump straight from 1 to -1 also sends
    // one.
    if (lean != pad.leanX && lean != 0)
      target_.focusKey(lean > 0 ? FocusKey::Right : FocusKey::Left);
    pad.leanX = lean;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    // SDL's y axis grows downwards.
    const int lean = leanOf(pad.leanY, value);
    if (lean != pad.leanY && lean != 0) target_.focusKey(lean > 0 ? FocusKey::Down : FocusKey::Up);
    pad.leanY = lean;
  }
}

bool DesktopGamepads::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added event `which` is a device index; for the other events handled here it is the
      // instance id.
      open(event.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      close(event.cdevice.which);
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pads_.contains(event.cbutton.which)) {
        button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      if (auto it = pads_.find(event.caxis.which); it != pads_.end()) {
        axis(it->second, event.caxis.axis, event.caxis.value);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace app
