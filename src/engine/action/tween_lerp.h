// Actions that move a node's property from its value at start to a target
// value, linearly in time, ending exactly on the target.
//
// Internal to the action module: shared by the tweens' implementation files.
#pragma once

namespace engine::detail {

inline float lerp(float from, float to, float t) {
  return t >= 1.0f ? to : from + (to - from) * t;
}

}  // namespace engine::detail
