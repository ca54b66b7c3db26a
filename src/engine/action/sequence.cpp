/*
 * Runs child actions in order, with just the one at current_ active. A step finishes as many
 * children as the time allows, starting the next one only after the previous was stopped, so a
 * tween reads the node's state as its predecessor left it.
 */
#include "engine/action/sequence.h"

#include <algorithm>
#include <utility>

#include "engine/action/composite_support.h"

namespace engine {
namespace {

float sumOfDurations(const std::vector<RefPtr<Action>>& actions) {
  float sum = 0.0f;
  for (const auto& a : actions) sum += a->getDuration();
  return sum;
}

}  // namespace

using detail::withoutNulls;

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<Action>> actions) {
  auto list = withoutNulls(std::move(actions));
  const float duration = sumOfDurations(list);
  return RefPtr<Sequence>(new Sequence(std::move(list), duration));
}

Sequence::Sequence(std::vector<RefPtr<Action>> actions, float duration)
    : Action(duration), actions_(std::move(actions)) {}

void Sequence::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  current_ = 0;
  if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

void Sequence::step(float dt) {
  if (isDone()) return;
  advanceClock(dt);
  const unsigned run = runId_;
  double remaining = std::max(0.0f, dt);
  while (current_ < actions_.size()) {
    RefPtr<Action> action = actions_[current_];
    action->step(static_cast<float>(remaining));
    if (runId_ != run) return;  // a callback stopped or restarted this sequence
    if (!action->isDone()) return;
    // A 0.2 s child given 0.5 s leaves 0.3 s for the next.
    remaining = action->overflow();
    action->stop();
    ++current_;
    if (current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
  }
}

void Sequence::stop() {
  // Children before current_ were already stopped by step, and later ones have not started in this
  // run.
  if (current_ < actions_.size()) actions_[current_]->stop();
  Action::stop();
}

bool Sequence::isDone() const {
  // stepped_ makes an empty sequence wait for one step.
  return stepped_ && current_ >= actions_.size();
}

}  // namespace engine
