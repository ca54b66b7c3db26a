/*
 * Keeps one entry for each target, with its actions in starting order, and steps them in update().
 * entries_ owns the entries and sets the order of the targets; byTarget_ finds the same entries by
 * node, so the two must change together. While updating_ is set, removals only empty slots and no
 * entry is erased, which keeps the indexes of the running loops valid; compact() drops the empty
 * slots and entries afterwards.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace engine {

struct ActionManager::Entry {
  /// Non-owning; retained only while its actions step.
  Node* target = nullptr;
  /// Null slots are actions removed during an update, dropped by compact().
  std::vector<RefPtr<Action>> actions;
  // Holds for the target as a whole: starting one more action sets it anew for those already
  // there.
  bool paused = false;
  /// Set when all its actions went during an update: the target may be gone.
  bool cleared = false;
};

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(RefPtr<Action> action, Node* target, bool paused) {
  if (!action || !target) return;
  // An action has a single target, so a restart first stops it and takes it from its old place; it
  // then joins the end of the new target's list.
  if (action->getTarget()) removeAction(action.get());
  Entry* entry = find(target);
  if (!entry) {
    // Each entry is allocated on its own, so the pointers to it in byTarget_ and in a running
    // update() stay valid when the vector grows.
    entries_.push_back(std::make_unique<Entry>());
    entry = entries_.back().get();
    entry->target = target;
    byTarget_.emplace(target, entry);
  }
  entry->paused = paused;
  entry->cleared = false;
  action->startWithTarget(target);
  entry->actions.push_back(std::move(action));
}

void ActionManager::runActionOn(Action* action, Node* target, bool paused) {
  addAction(RefPtr<Action>(action), target, paused);
}

void ActionManager::stopActionOn(Action* action, Node* target) {
  if (action && action->getTarget() == target) removeAction(action);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  Entry* entry = find(action->getTarget());
  if (!entry) return;
  auto it = std::find_if(entry->actions.begin(), entry->actions.end(),
                         [action](const RefPtr<Action>& a) { return a.get() == action; });
  if (it == entry->actions.end()) return;
  // Keeps the action alive for stop() below, since the slot may hold the last reference. The slot
  // is emptied first, so code run by stop() finds the action already gone from the list.
  RefPtr<Action> keep = *it;
  if (updating_) {
    it->reset();
    needsCompact_ = true;
  } else {
    entry->actions.erase(it);
  }
  keep->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  for (const auto& a : entry->actions) {
    if (a && a->getTag() == tag) {
      removeAction(a.get());
      return;
    }
  }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
  Entry* entry = find(target);
  if (!entry) return;
  // The actions move to a local list because, outside an update, the entry no longer exists when
  // they are stopped.
  std::vector<RefPtr<Action>> removed;
  removed.swap(entry->actions);
  if (updating_) {
    // Keep the slots' count so that an update in progress stays in bounds.
    entry->actions.resize(removed.size());
    entry->cleared = true;
    needsCompact_ = true;
  } else {
    byTarget_.erase(target);
    std::erase_if(entries_, [entry](const std::unique_ptr<Entry>& e) { return e.get() == entry; });
  }
  for (auto& a : removed) {
    if (a) a->stop();
  }
}

void ActionManager::removeAllActions() {
  // The targets are copied first, since each removal may erase from entries_.
  std::vector<Node*> targets;
  targets.reserve(entries_.size());
  for (auto& e : entries_) targets.push_back(e->target);
  for (Node* t : targets) removeAllActionsFromTarget(t);
}

void ActionManager::pauseTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
  if (Entry* e = find(target)) e->paused = false;
}

bool ActionManager::isTargetPaused(Node* target) const {
  Entry* e = find(target);
  return e && e->paused;
}

size_t ActionManager::numberOfRunningActionsInTarget(Node* target) const {
  Entry* e = find(target);
  if (!e) return 0;
  // Removals during an update leave null slots, so the size of the vector would count too many.
  return static_cast<size_t>(std::count_if(e->actions.begin(), e->actions.end(),
                                           [](const RefPtr<Action>& a) { return bool(a); }));
}

std::vector<std::string> ActionManager::runningActionNames(Node* target) const {
  std::vector<std::string> names;
  if (Entry* e = find(target)) {
    for (const auto& a : e->actions) {
      if (a) names.emplace_back(a->typeName());
    }
  }
  return names;
}

void ActionManager::update(float dt) {
  updating_ = true;
  // Entries and actions added while stepping wait for the next frame: only
  // the counts taken here are visited.
  const size_t entryCount = entries_.size();
  for (size_t i = 0; i < entryCount; ++i) {
    Entry* entry = entries_[i].get();
    // cleared must be tested before the target is retained below, as that node may no longer
    // exist.
    if (entry->paused || entry->cleared || entry->actions.empty()) continue;
    // A callback may drop the last reference to the node; it dies after its step.
    RefPtr<Node> keepTarget(entry->target);
    const size_t actionCount = entry->actions.size();
    for (size_t j = 0; j < actionCount && j < entry->actions.size(); ++j) {
      if (entry->paused || entry->cleared) break;
      // A reference of its own, because step() may empty the slot or make the vector grow while
      // the action is still running.
      RefPtr<Action> action = entry->actions[j];
      if (!action) continue;
      action->step(dt);
      if (!action->isDone()) continue;
      // Still ours? A callback may have removed or restarted it.
      if (j < entry->actions.size() && entry->actions[j] == action &&
          action->getTarget() == entry->target) {
        entry->actions[j].reset();
        needsCompact_ = true;
        action->stop();
      }
    }
  }
  updating_ = false;
  if (needsCompact_) compact();
}

// If the step of A removes B from the slots A, B, C, they read A, null, C until the update ends,
// so C keeps index 2 and still gets its step; here they become A, C.
void ActionManager::compact() {
  needsCompact_ = false;
  for (auto& e : entries_) {
    std::erase_if(e->actions, [](const RefPtr<Action>& a) { return !a; });
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if ((*it)->actions.empty()) {
      // Only the value of the pointer is used, so the node itself may already be gone.
      byTarget_.erase((*it)->target);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
