// Turns a node to a target rotation; see tween_lerp.h for how tweens progress.
#pragma once

#include "engine/action/action_interval.h"

namespace engine {

/// Turns from the current rotation to `degrees` (clockwise) the direct way:
/// from 0 to 360 is one full turn.
class RotateTo : public ActionInterval {
 public:
  static RefPtr<RotateTo> create(float duration, float degrees);
  const char* typeName() const override { return "RotateTo"; }
  void startWithTarget(Node* target) override;

 protected:
  void update(float t) override;

 private:
  RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
  float start_ = 0.0f;
  float end_;
};

}  // namespace engine
