// Actions made of other actions: one after another, side by side, repeated.
//
// Internal to the action module: helpers shared by the composites'
// implementation files.
#pragma once

#include <utility>
#include <vector>

#include "engine/action/action.h"

namespace engine::detail {

// Bounds the restarts of a very short inner action within one long step.
inline constexpr int kMaxRestartsPerStep = 10000;

inline std::vector<RefPtr<Action>> withoutNulls(std::vector<RefPtr<Action>> actions) {
  std::erase_if(actions, [](const RefPtr<Action>& a) { return !a; });
  return actions;
}

}  // namespace engine::detail
