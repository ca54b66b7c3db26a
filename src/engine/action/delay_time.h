// An action that only takes its time, e.g. a pause inside a Sequence.
#pragma once

#include "engine/action/action_interval.h"

namespace engine {

class DelayTime : public ActionInterval {
 public:
  static RefPtr<DelayTime> create(float duration);
  const char* typeName() const override { return "DelayTime"; }

 private:
  explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
