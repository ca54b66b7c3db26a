// Scales a node to a target scale; see tween_lerp.h for how tweens progress.
#pragma once

#include "engine/action/action_interval.h"

namespace engine {

class ScaleTo : public ActionInterval {
 public:
  static RefPtr<ScaleTo> create(float duration, float scale);
  static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
  const char* typeName() const override { return "ScaleTo"; }
  void startWithTarget(Node* target) override;

 protected:
  void update(float t) override;

 private:
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  float startX_ = 1.0f, startY_ = 1.0f;
  float endX_, endY_;
};

}  // namespace engine
