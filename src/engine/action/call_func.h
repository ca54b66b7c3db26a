// An instant action that calls a function once, on its first step.
#pragma once

#include <functional>

#include "engine/action/action.h"

namespace engine {

class CallFunc : public Action {
 public:
  /// The function may remove the node, stop actions or replace the scene.
  static RefPtr<CallFunc> create(std::function<void()> fn);
  const char* typeName() const override { return "CallFunc"; }

 protected:
  void update(float t) override;

 private:
  explicit CallFunc(std::function<void()> fn) : Action(0.0f), fn_(std::move(fn)) {}
  std::function<void()> fn_;
};

}  // namespace engine
