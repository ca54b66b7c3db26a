// An action with a fixed duration that applies its progress 0..1 each step.
#pragma once

#include "engine/action/action.h"

namespace engine {

class ActionInterval : public Action {
 protected:
  /// Negative durations are treated as 0.
  explicit ActionInterval(float duration);
};

}  // namespace engine
