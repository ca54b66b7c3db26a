/*
 * Fades a node from the opacity it has at start down to zero, rounding to whole steps.
 */
#include "engine/action/fade_out.h"

#include <cmath>
#include <cstdint>

#include "engine/action/tween_lerp.h"
#include "engine/scene/node.h"

namespace engine {

using detail::lerp;

RefPtr<FadeOut> FadeOut::create(float duration) {
  return RefPtr<FadeOut>(new FadeOut(duration));
}

void FadeOut::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  if (target) start_ = target->getOpacity();
}

void FadeOut::update(float t) {
  if (!target_) return;
  // From 255, t = 0.5 gives 127.5, which lround takes to 128.
  target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, 0.0f, t))));
}

}  // namespace engine
