// A composite that runs one action a given number of times.
#pragma once

#include "engine/action/action.h"

namespace engine {

/// Runs an action `times` times in a row (0 times: done at once).
class Repeat : public Action {
 public:
  static RefPtr<Repeat> create(RefPtr<Action> action, unsigned times);
  const char* typeName() const override { return "Repeat"; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override;

 private:
  Repeat(RefPtr<Action> action, unsigned times);
  RefPtr<Action> inner_;
  unsigned times_;
  unsigned completed_ = 0;
};

}  // namespace engine
