/*
 * Moves a node in a straight line from where it stands when the action starts, not when it is
 * created.
 */
#include "engine/action/move_to.h"

#include "engine/action/tween_lerp.h"
#include "engine/scene/node.h"

namespace engine {

using detail::lerp;

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
  return RefPtr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getPosition();
}

void MoveTo::update(float t) {
  if (!target_) return;
  // From x 10 to 30, t = 0.25 gives 15.
  target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

}  // namespace engine
