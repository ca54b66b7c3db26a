// Shows an Animation's frames on a Sprite, each for the animation's delay,
// through the list `loops` times (Animation::kForever: for ever). The last
// frame stays shown at the end. On a target that is not a Sprite it only
// takes its time.
#pragma once

#include "engine/action/action.h"
#include "engine/action/animation.h"

namespace engine {

class Animate : public Action {
 public:
  /// A null animation gives an instant action that shows nothing.
  static RefPtr<Animate> create(RefPtr<Animation> animation);
  const char* typeName() const override { return "Animate"; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  bool isDone() const override;

  const RefPtr<Animation>& getAnimation() const { return animation_; }

 private:
  Animate(RefPtr<Animation> animation, float duration);
  RefPtr<Animation> animation_;
  int shownIndex_ = -1;
};

}  // namespace engine
