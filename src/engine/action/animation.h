// A list of sprite frames shown one after another, as Animate plays it.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/ref.h"
#include "engine/render/sprite_frame.h"

namespace engine {

class Animation : public Ref {
 public:
  static constexpr uint32_t kForever = std::numeric_limits<uint32_t>::max();

  /// `delay`: seconds each frame stays; `loops`: times through the list,
  /// kForever for ever. Null frames are dropped.
  static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, float delay,
                                  uint32_t loops = 1);

  const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
  float delay() const { return delay_; }
  uint32_t getLoops() const { return loops_; }
  void setLoops(uint32_t loops) { loops_ = loops; }

 private:
  Animation() = default;

  std::vector<RefPtr<SpriteFrame>> frames_;
  float delay_ = 0.0f;
  uint32_t loops_ = 1;
};

}  // namespace engine
