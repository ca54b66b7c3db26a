// Named animations (frames, delay per frame, loop count). Main thread only.
#pragma once

#include <map>
#include <string>

#include "engine/action/animation.h"
#include "engine/base/ref.h"

namespace engine {

class AnimationCache {
 public:
  /// The running engine's instance (aborts when none runs).
  static AnimationCache& shared();

  /// Adds or replaces; a null animation is ignored.
  void addAnimation(RefPtr<Animation> animation, const std::string& name);
  /// The animation, or null with a log line.
  RefPtr<Animation> getAnimation(const std::string& name) const;
  void removeAnimation(const std::string& name);
  size_t size() const { return animations_.size(); }
  void removeAll();

 private:
  std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
