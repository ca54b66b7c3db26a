// Fades a node out; see tween_lerp.h for how tweens progress.
#pragma once

#include "engine/action/action_interval.h"

namespace engine {

/// Fades from the current opacity to 0.
class FadeOut : public ActionInterval {
 public:
  static RefPtr<FadeOut> create(float duration);
  const char* typeName() const override { return "FadeOut"; }
  void startWithTarget(Node* target) override;

 protected:
  void update(float t) override;

 private:
  explicit FadeOut(float duration) : ActionInterval(duration) {}
  float start_ = 255.0f;
};

}  // namespace engine
