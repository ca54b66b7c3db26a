/*
 * Builds the frame list that playback reads, dropping null frames so users of frames() can
 * dereference entries unchecked.
 */
#include "engine/action/animation.h"

#include <algorithm>

namespace engine {

RefPtr<Animation> Animation::create(std::vector<RefPtr<SpriteFrame>> frames, float delay,
                                    uint32_t loops) {
  RefPtr<Animation> animation(new Animation());
  std::erase_if(frames, [](const RefPtr<SpriteFrame>& f) { return !f; });
  animation->frames_ = std::move(frames);
  // A negative delay becomes zero.
  animation->delay_ = std::max(0.0f, delay);
  animation->loops_ = loops;
  return animation;
}

}  // namespace engine
