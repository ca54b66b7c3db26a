// Actions made of other actions: one after another, side by side, repeated.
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
