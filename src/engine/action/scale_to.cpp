/*
 * Scales a node on both axes from the values it has at start, so a tween that follows another
 * picks up where that one ended.
 */
#include "engine/action/scale_to.h"

#include "engine/action/tween_lerp.h"
#include "engine/scene/node.h"

namespace engine {

using detail::lerp;

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
  return RefPtr<ScaleTo>(new ScaleTo(duration, scale, scale));
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
  return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (!target) return;
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  // The axes progress separately: with X from 1 to 3 and Y from 1 to 2, t = 0.5 gives 2 and 1.5.
  target_->setScaleX(lerp(startX_, endX_, t));
  target_->setScaleY(lerp(startY_, endY_, t));
}

}  // namespace engine
