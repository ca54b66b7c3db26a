/*
 * Turns a node from its rotation at start to a given angle, without choosing the shorter way
 * round.
 */
#include "engine/action/rotate_to.h"

#include "engine/action/tween_lerp.h"
#include "engine/scene/node.h"

namespace engine {

using detail::lerp;

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
  return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getRotation();
}

void RotateTo::update(float t) {
  // From 350 to 10, t = 0.5 gives 180.
  if (target_) target_->setRotation(lerp(start_, end_, t));
}

}  // namespace engine
