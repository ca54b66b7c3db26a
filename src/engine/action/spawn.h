// A composite that runs actions side by side.
#pragma once

#include <vector>

#include "engine/action/action.h"

namespace engine {

/// Runs its actions at the same time; done when the longest is.
class Spawn : public Action {
 public:
  static RefPtr<Spawn> create(std::vector<RefPtr<Action>> actions);
  const char* typeName() const override { return "Spawn"; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override;

 private:
  explicit Spawn(std::vector<RefPtr<Action>> actions, float duration);
  std::vector<RefPtr<Action>> actions_;
};

}  // namespace engine
