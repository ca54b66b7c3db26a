// What a node asks of the engine while it is in a tree: its timers, its
// actions and its input listeners. The scene module owns these interfaces so
// that it needs nothing from the modules above it: the action module's
// ActionManager is the ActionRunner, the input module's EventDispatcher the
// ListenerRegistry. Actions are only named here, never looked into.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Action;
class Node;
class Scheduler;

class ActionRunner {
 public:
  virtual ~ActionRunner() = default;

  /// Starts `action` on `target`; `paused` as the target is. The runner
  /// takes a reference to the action.
  virtual void runActionOn(Action* action, Node* target, bool paused) = 0;
  virtual void removeAction(Action* action) = 0;
  /// Removes `action` only when it runs on `target`.
  virtual void stopActionOn(Action* action, Node* target) = 0;
  virtual void removeActionByTag(int tag, Node* target) = 0;
  virtual void removeAllActionsFromTarget(Node* target) = 0;
  virtual void removeAllActions() = 0;
  virtual void pauseTarget(Node* target) = 0;
  virtual void resumeTarget(Node* target) = 0;
  virtual size_t numberOfRunningActionsInTarget(Node* target) const = 0;
  virtual std::vector<std::string> runningActionNames(Node* target) const = 0;
  /// Steps every action of every unpaused target by `dt` seconds.
  virtual void update(float dt) = 0;
};

class ListenerRegistry {
 public:
  virtual ~ListenerRegistry() = default;

  virtual void removeEventListenersForTarget(Node* node) = 0;
  virtual void removeAllEventListeners() = 0;
  /// While blocked (scene transitions) no event reaches any listener.
  virtual void setBlocked(bool blocked) = 0;
};

/// The services of one tree. Non-owning: the engine owns them and outlives
/// every tree it runs.
struct NodeServices {
  Scheduler& scheduler;
  ActionRunner& actions;
  ListenerRegistry& listeners;
};

}  // namespace engine
