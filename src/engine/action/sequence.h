// A composite that runs actions one after another.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/action/action.h"

namespace engine {

/// Runs its actions one after another; time left over by one goes to the next.
class Sequence : public Action {
 public:
  /// Null entries are dropped.
  static RefPtr<Sequence> create(std::vector<RefPtr<Action>> actions);
  const char* typeName() const override { return "Sequence"; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  void stop() override;
  bool isDone() const override;

 private:
  explicit Sequence(std::vector<RefPtr<Action>> actions, float duration);
  std::vector<RefPtr<Action>> actions_;
  size_t current_ = 0;
};

}  // namespace engine
