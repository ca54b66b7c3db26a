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
#include "engine/scene/node_services.h"

namespace engine {

// The ActionRunner of the trees the engine runs.
class ActionManager final : public ActionRunner {
 public:
  ActionManager();
  ~ActionManager() override;
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  /// Starts `action` on `target`; `paused` as the target is.
  void addAction(RefPtr<Action> action, Node* target, bool paused);
  void runActionOn(Action* action, Node* target, bool paused) override;
  void removeAction(Action* action) override;
  void stopActionOn(Action* action, Node* target) override;
  /// Removes the first action of `target` with `tag`.
  void removeActionByTag(int tag, Node* target) override;
  void removeAllActionsFromTarget(Node* target) override;
  void removeAllActions() override;
  void pauseTarget(Node* target) override;
  void resumeTarget(Node* target) override;
  bool isTargetPaused(Node* target) const;
  size_t numberOfRunningActionsInTarget(Node* target) const override;
  /// typeName() of each running action of `target`, in order.
  std::vector<std::string> runningActionNames(Node* target) const override;

  /// Steps every action of every unpaused target by `dt` seconds.
  void update(float dt) override;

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
