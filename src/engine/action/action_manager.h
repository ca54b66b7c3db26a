// Runs the actions of every node, once per frame, in the order the nodes
// first got an action and, per node, in the order the actions were started.
// Targets are non-owning: a node removes its actions when it is cleaned up
// or destroyed. Safe against actions that stop themselves, stop others,
// remove their node or start new actions while stepping (those start on the
// next frame).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"

namespace engine {

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  /// Starts `action` on `target`; `paused` as the target is.
  void addAction(RefPtr<Action> action, Node* target, bool paused);
  void removeAction(Action* action);
  /// Removes the first action of `target` with `tag`.
  void removeActionByTag(int tag, Node* target);
  void removeAllActionsFromTarget(Node* target);
  void removeAllActions();
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  bool isTargetPaused(Node* target) const;
  size_t numberOfRunningActionsInTarget(Node* target) const;
  /// typeName() of each running action of `target`, in order.
  std::vector<std::string> runningActionNames(Node* target) const;

  /// Steps every action of every unpaused target by `dt` seconds.
  void update(float dt);

 private:
  struct Entry;
  Entry* find(Node* target) const;
  void compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<Node*, Entry*> byTarget_;
  bool updating_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
