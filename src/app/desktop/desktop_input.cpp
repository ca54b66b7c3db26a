/*
 * Sorts SDL events into touches, keys, focus moves and hover, and passes them to an InputTarget.
 * Control enters through handle(), which tracks the open touches in mouseDown_ and fingers_, so
 * that a move, end or cancel passed on belongs to a touch that began. Positions go from window
 * points or finger fractions to output pixels, then through toDesign_, so setWindowSize() has to
 * be called before they come out right. After cancelAll() the late moves and releases of the
 * cancelled touches are dropped.
 */
#include "app/desktop/desktop_input.h"

#include <array>
#include <utility>

#include "engine/input/event_listener_keyboard.h"

namespace app {
namespace {

using engine::FocusKey;

// Matched by scancode, the key's place on the keyboard, so the number row works on layouts where
// digits need Shift.
constexpr std::array<std::pair<SDL_Scancode, FocusKey>, 15> kFocusKeys{{
    {SDL_SCANCODE_LEFT, FocusKey::Left},
    {SDL_SCANCODE_RIGHT, FocusKey::Right},
    {SDL_SCANCODE_UP, FocusKey::Up},
    {SDL_SCANCODE_DOWN, FocusKey::Down},
    {SDL_SCANCODE_1, FocusKey::Choice1},
    {SDL_SCANCODE_2, FocusKey::Choice2},
    {SDL_SCANCODE_3, FocusKey::Choice3},
    {SDL_SCANCODE_4, FocusKey::Choice4},
    {SDL_SCANCODE_5, FocusKey::Choice5},
    {SDL_SCANCODE_KP_1, FocusKey::Choice1},
    {SDL_SCANCODE_KP_2, FocusKey::Choice2},
    {SDL_SCANCODE_KP_3, FocusKey::Choice3},
    {SDL_SCANCODE_KP_4, FocusKey::Choice4},
    {SDL_SCANCODE_KP_5, FocusKey::Choice5},
    {SDL_SCANCODE_M, FocusKey::Music},
}};

}  // namespace

DesktopInput::DesktopInput(InputTarget& target, ToDesign toDesign)
    : target_(target), toDesign_(std::move(toDesign)) {}

DesktopInput::~DesktopInput() {
  if (hand_) SDL_FreeCursor(hand_);
}

// Touches the cursor only when the answer flips, since this runs for each mouse motion without a
// button down. If SDL could not make the hand, the next flip to pressable tries again.
void DesktopInput::hover(engine::Vec2 design) {
  const bool pressable = target_.hover(design);
  if (pressable == handShown_) return;
  if (pressable && !hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  handShown_ = pressable;
  // A null cursor would only redraw the current one.
  if (pressable && hand_) {
    SDL_SetCursor(hand_);
  } else if (!pressable) {
    SDL_SetCursor(SDL_GetDefaultCursor());
  }
}

// A zero size is ignored, for points and pixels separately, so the divisors in fromMouse() stay
// above zero.
void DesktopInput::setWindowSize(engine::Size points, engine::Size pixels) {
  if (points.width > 0 && points.height > 0) points_ = points;
  if (pixels.width > 0 && pixels.height > 0) pixels_ = pixels;
}

// With 1280x720 points and 2560x1440 pixels, a mouse at x 640 becomes pixel 640 * 2560 / 1280 =
// 1280.
engine::Vec2 DesktopInput::fromMouse(int x, int y) const {
  return toDesign_(engine::Vec2(static_cast<float>(x) * pixels_.width / points_.width,
                                static_cast<float>(y) * pixels_.height / points_.height));
}

// SDL gives finger positions as fractions of the window, so 0.25 of 2560 pixels is 640 and the
// size in points plays no part.
engine::Vec2 DesktopInput::fromFinger(float x, float y) const {
  return toDesign_(engine::Vec2(x * pixels_.width, y * pixels_.height));
}

bool DesktopInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens also send mouse events made up from the fingers;
      // those arrive as fingers already.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
        return true;
      }
      // A second press without a release between must not begin touch 0 twice.
      if (mouseDown_) return true;
      mouseDown_ = true;
      lastMouse_ = fromMouse(event.button.x, event.button.y);
      target_.touchBegan(0, lastMouse_);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      if (!mouseDown_) {
        hover(fromMouse(event.motion.x, event.motion.y));
        return true;
      }
      lastMouse_ = fromMouse(event.motion.x, event.motion.y);
      target_.touchMoved(0, lastMouse_);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown_) {
        return true;
      }
      mouseDown_ = false;
      lastMouse_ = fromMouse(event.button.x, event.button.y);
      target_.touchEnded(0, lastMouse_);
      return true;
    case SDL_FINGERDOWN: {
      if (fingers_.count(event.tfinger.fingerId)) return true;
      const Finger finger{nextFingerId_++, fromFinger(event.tfinger.x, event.tfinger.y)};
      if (nextFingerId_ <= 0) nextFingerId_ = 1;  // wrapped after a very long session
      fingers_[event.tfinger.fingerId] = finger;
      target_.touchBegan(finger.id, finger.last);
      return true;
    }
    case SDL_FINGERMOTION: {
      auto it = fingers_.find(event.tfinger.fingerId);
      if (it == fingers_.end()) return true;
      it->second.last = fromFinger(event.tfinger.x, event.tfinger.y);
      target_.touchMoved(it->second.id, it->second.last);
      return true;
    }
    case SDL_FINGERUP: {
      auto it = fingers_.find(event.tfinger.fingerId);
      if (it == fingers_.end()) return true;
      const Finger finger{it->second.id, fromFinger(event.tfinger.x, event.tfinger.y)};
      // Erased before the target hears of it, so touchesInProgress() no longer counts this finger
      // during the call; the copy above outlives the entry.
      fingers_.erase(it);
      target_.touchEnded(finger.id, finger.last);
      return true;
    }
    case SDL_KEYDOWN:
      return handleKey(event.key, true);
    case SDL_KEYUP:
      return handleKey(event.key, false);
    default:
      return false;
  }
}

bool DesktopInput::handleKey(const SDL_KeyboardEvent& key, bool pressed) {
  if (key.repeat) return true;
  const SDL_Scancode code = key.keysym.scancode;
  if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
    target_.key(engine::kKeyBack, pressed);
    return true;
  }
  // Press and release both go on, unlike the focus moves below, which act on the press alone.
  if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER || code == SDL_SCANCODE_SPACE) {
    target_.focusPress(pressed);
    return true;
  }
  if (pressed && code == SDL_SCANCODE_TAB) {
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    target_.focusKey(shift ? FocusKey::Previous : FocusKey::Next);
    return true;
  }
  // With Ctrl held the table is skipped, so Ctrl+1 picks no choice and Ctrl+M leaves the music
  // alone.
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  if (pressed && !ctrl) {
    for (const auto& [scancode, focusKey] : kFocusKeys) {
      if (scancode != code) continue;
      target_.focusKey(focusKey);
      return true;
    }
  }
  if (pressed && (code == SDL_SCANCODE_F11 || (ctrl && code == SDL_SCANCODE_F))) {
    target_.toggleFullscreen();
  }
  return true;
}

void DesktopInput::cancelAll() {
  if (mouseDown_) {
    mouseDown_ = false;
    target_.touchCancelled(0, lastMouse_);
  }
  // The map is emptied first, so a target that calls back into this object finds no finger still
  // open and cannot disturb the loop.
  auto fingers = std::move(fingers_);
  fingers_.clear();
  for (const auto& [sdlId, finger] : fingers) target_.touchCancelled(finger.id, finger.last);
}

int DesktopInput::touchesInProgress() const {
  return (mouseDown_ ? 1 : 0) + static_cast<int>(fingers_.size());
}

}  // namespace app
