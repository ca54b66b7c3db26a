// A composite that runs one action over and over.
#pragma once

#include "engine/action/action.h"

namespace engine {

/// Restarts an action each time it ends, for ever. An instant inner action
/// runs once per frame.
class RepeatForever : public Action {
 public:
  static RefPtr<RepeatForever> create(RefPtr<Action> action);
  const char* typeName() const override { return "RepeatForever"; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override { return false; }

 private:
  explicit RepeatForever(RefPtr<Action> action);
  RefPtr<Action> inner_;
};

}  // namespace engine
