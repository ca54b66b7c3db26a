/*
 * Runs child actions side by side on one target and lasts as long as the longest. Starting starts
 * them all; a step passes the same dt to those still running and stops each as it ends.
 */
#include "engine/action/spawn.h"

#include <algorithm>
#include <utility>

#include "engine/action/composite_support.h"

namespace engine {
namespace {

float longestDuration(const std::vector<RefPtr<Action>>& actions) {
  float longest = 0.0f;
  for (const auto& a : actions) longest = std::max(longest, a->getDuration());
  return longest;
}

}  // namespace

using detail::withoutNulls;

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<Action>> actions) {
  auto list = withoutNulls(std::move(actions));
  const float duration = longestDuration(list);
  return RefPtr<Spawn>(new Spawn(std::move(list), duration));
}

Spawn::Spawn(std::vector<RefPtr<Action>> actions, float duration)
    : Action(duration), actions_(std::move(actions)) {}

void Spawn::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::step(float dt) {
  if (isDone()) return;
  advanceClock(dt);
  const unsigned run = runId_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    RefPtr<Action> action = actions_[i];
    if (action->isDone()) continue;
    action->step(dt);
    // A callback in one child may have stopped or restarted the group; stepping the rest would
    // then act on the wrong run.
    if (runId_ != run) return;
    if (action->isDone()) action->stop();
  }
}

void Spawn::stop() {
  for (auto& a : actions_) {
    // Only children that still have a target are stopped.
    if (a->getTarget()) a->stop();
  }
  Action::stop();
}

bool Spawn::isDone() const {
  // An empty group also needs one step.
  if (!stepped_) return false;
  return std::all_of(actions_.begin(), actions_.end(),
                     [](const RefPtr<Action>& a) { return a->isDone(); });
}

}  // namespace engine
