/*
 * Runs one inner action a set number of times, restarting it inside a step while time is left
 * over. completed_ counts finished runs, and reaching times_ ends the action without another
 * start.
 */
#include "engine/action/repeat.h"

#include <algorithm>
#include <utility>

#include "engine/action/composite_support.h"

namespace engine {

using detail::kMaxRestartsPerStep;

RefPtr<Repeat> Repeat::create(RefPtr<Action> action, unsigned times) {
  // A null action is only workable with zero runs, because startWithTarget and step then leave
  // inner_ alone.
  if (!action) times = 0;
  return RefPtr<Repeat>(new Repeat(std::move(action), times));
}

Repeat::Repeat(RefPtr<Action> action, unsigned times)
    : Action(action ? action->getDuration() * static_cast<float>(times) : 0.0f),
      inner_(std::move(action)),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  completed_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::step(float dt) {
  if (isDone()) return;
  advanceClock(dt);
  if (completed_ >= times_) return;
  const unsigned run = runId_;
  double remaining = std::max(0.0f, dt);
  for (int restarts = 0; restarts < kMaxRestartsPerStep; ++restarts) {
    inner_->step(static_cast<float>(remaining));
    // A callback in the inner step may have stopped or restarted this action, so its state must
    // not be touched further.
    if (runId_ != run) return;
    if (!inner_->isDone()) return;
    remaining = inner_->overflow();
    inner_->stop();
    if (++completed_ >= times_) return;
    inner_->startWithTarget(target_);
    // An instant inner action runs once per step, like RepeatForever's.
    if (inner_->getDuration() <= 0.0f || remaining <= 0.0) return;
  }
}

void Repeat::stop() {
  if (inner_ && inner_->getTarget()) inner_->stop();
  Action::stop();
}

bool Repeat::isDone() const {
  return stepped_ && completed_ >= times_;
}

}  // namespace engine
