// Base of every action: something that changes a node over time, stepped by
// the ActionManager once per frame while the node is running and not paused.
//
// An action runs on one target at a time; running it again (on the same or
// another node) restarts it. Time that runs past an action's end within a
// step is kept (overflow()) so that sequences and repeats lose no time.
#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

class Action : public Ref {
 public:
  /// Name shown in the trace's dump of running actions ("MoveTo", ...).
  virtual const char* typeName() const = 0;

  /// Seconds from start to end; 0 for instant actions, infinity for endless ones.
  float getDuration() const { return duration_; }

  /// Binds the action to `target` (non-owning: the node owns its actions'
  /// lifetime through the manager) and rewinds it.
  virtual void startWithTarget(Node* target);
  /// Advances by `dt` seconds (>= 0). The first step after a start may be 0.
  virtual void step(float dt);
  /// Called when the action ends or is stopped; the target is forgotten.
  virtual void stop();
  virtual bool isDone() const;

  /// Seconds since start.
  double elapsed() const { return elapsed_; }
  /// Seconds run past the end (0 while not done).
  double overflow() const;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  explicit Action(float duration);
  /// Applies progress `t` in [0, 1] to the target. Default: nothing.
  virtual void update(float t);
  /// Counts `dt` seconds as run (a negative `dt` as none) and marks the
  /// action as stepped; every step() starts with it.
  void advanceClock(float dt);

  /// Non-owning; set between startWithTarget and stop.
  Node* target_ = nullptr;
  /// Changes on every start and stop, so that a composite can tell that a
  /// callback stopped or restarted it in the middle of a step.
  unsigned runId_ = 0;
  double elapsed_ = 0.0;
  bool stepped_ = false;

 private:
  float duration_ = 0.0f;
  int tag_ = -1;
};

}  // namespace engine
