/*
 * Plays an animation on a sprite by deriving the frame from the elapsed time on each step, so a
 * long step skips frames instead of lagging. The duration is worked out once at creation;
 * startWithTarget shows the first frame, then step switches frames only when the index changes.
 * shownIndex_ carries the displayed frame between the two.
 */
#include "engine/action/animate.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/scene/sprite.h"

namespace engine {
namespace {

// Frame boundaries fall on sums of 1/60 s steps; this keeps a frame from
// showing one step late because of rounding.
constexpr double kBoundaryTolerance = 1e-6;

float totalDuration(const Animation* animation) {
  if (!animation || animation->frames().empty()) return 0.0f;
  if (animation->getLoops() == Animation::kForever) return std::numeric_limits<float>::infinity();
  return animation->delay() * static_cast<float>(animation->frames().size()) *
         static_cast<float>(animation->getLoops());
}

}  // namespace

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
  const float duration = totalDuration(animation.get());
  return RefPtr<Animate>(new Animate(std::move(animation), duration));
}

Animate::Animate(RefPtr<Animation> animation, float duration)
    : Action(duration), animation_(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  // No frame index equals -1, so if nothing is shown here, the next step that finds a frame sets
  // it.
  shownIndex_ = -1;
  auto* sprite = dynamic_cast<Sprite*>(target);
  if (sprite && animation_ && !animation_->frames().empty() && animation_->getLoops() > 0) {
    sprite->setSpriteFrame(animation_->frames().front());
    shownIndex_ = 0;
  }
}

void Animate::step(float dt) {
  if (isDone()) return;
  advanceClock(dt);
  auto* sprite = dynamic_cast<Sprite*>(target_);
  if (!sprite || !animation_ || animation_->frames().empty()) return;
  const auto& frames = animation_->frames();
  const uint64_t count = frames.size();
  const bool forever = animation_->getLoops() == Animation::kForever;
  const uint64_t total = forever ? std::numeric_limits<uint64_t>::max()
                                 : count * static_cast<uint64_t>(animation_->getLoops());
  // Zero loops must leave here, as total - 1 would wrap around.
  if (total == 0) return;
  // Defaults to the last slot, which holds once time runs out or when the delay is zero. With 3
  // frames, 2 loops and a delay of 0.5, 1.5 s gives slot 3, frame 0; 3 s leaves slot 5, frame 2.
  uint64_t slot = total - 1;
  if (animation_->delay() > 0.0f) {
    const double passed = std::floor((elapsed_ + kBoundaryTolerance) / animation_->delay());
    if (passed < static_cast<double>(total)) slot = static_cast<uint64_t>(passed);
  }
  const int index = static_cast<int>(slot % count);
  if (index != shownIndex_) {
    shownIndex_ = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
  }
}

bool Animate::isDone() const {
  if (animation_ && animation_->getLoops() == Animation::kForever &&
      !animation_->frames().empty()) {
    return false;
  }
  return Action::isDone();
}

}  // namespace engine
