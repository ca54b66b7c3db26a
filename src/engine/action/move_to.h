// Moves a node to a position; see tween_lerp.h for how tweens progress.
#pragma once

#include "engine/action/action_interval.h"
#include "engine/base/geometry.h"

namespace engine {

class MoveTo : public ActionInterval {
 public:
  static RefPtr<MoveTo> create(float duration, Vec2 position);
  const char* typeName() const override { return "MoveTo"; }
  void startWithTarget(Node* target) override;

 protected:
  void update(float t) override;

 private:
  MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
  Vec2 start_;
  Vec2 end_;
};

}  // namespace engine
