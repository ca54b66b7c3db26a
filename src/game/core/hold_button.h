// A button that acts only when held down for a while (kHoldSeconds), so that
// a small child tapping about does not wander into the grown-ups' screens.
// A bar fills across it while it is held; letting go or sliding off before
// the end empties it again. Its anchor is the centre.
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/ui/widget.h"

namespace engine {
class ColorRect;
}  // namespace engine

class HoldButton : public engine::Widget {
 public:
  static constexpr float kHoldSeconds = 2.0f;

  /// A button of `size` showing `text`, which calls `onHeld` once the hold
  /// is complete (once per hold).
  static engine::RefPtr<HoldButton> create(int tag, const std::string& text, engine::Size size,
                                           std::function<void()> onHeld);

  const char* typeName() const override { return "HoldButton"; }

  /// How much of the hold is done, 0 to 1.
  float progress() const { return held_ / kHoldSeconds; }

 protected:
  HoldButton() = default;

 private:
  void onTouch(engine::TouchEventType type);
  void advance(float seconds);
  void stop();

  std::function<void()> onHeld_;
  float held_ = 0.0f;
  bool holding_ = false;
  // A child of this button, which owns it.
  engine::ColorRect* fill_ = nullptr;
};
