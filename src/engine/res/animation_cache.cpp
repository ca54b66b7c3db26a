/*
 * Named animations live in a map ordered by name; a lookup returns a copy of the stored pointer
 * and leaves the entry in place.
 */
#include "engine/res/animation_cache.h"

#include "engine/base/current_instance.h"
#include "engine/base/log.h"

namespace engine {

AnimationCache& AnimationCache::shared() {
  return CurrentInstance<AnimationCache>::require("AnimationCache::shared");
}

void AnimationCache::addAnimation(RefPtr<Animation> animation, const std::string& name) {
  // The test comes before operator[], which would otherwise create an entry holding null that
  // counts in size().
  if (animation) animations_[name] = std::move(animation);
}

RefPtr<Animation> AnimationCache::getAnimation(const std::string& name) const {
  if (auto it = animations_.find(name); it != animations_.end()) return it->second;
  log("AnimationCache: no animation named %s", name.c_str());
  return nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) {
  animations_.erase(name);
}

void AnimationCache::removeAll() {
  animations_.clear();
}

}  // namespace engine
