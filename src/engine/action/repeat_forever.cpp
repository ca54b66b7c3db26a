/*
 * Loops one inner action without end: the duration is infinite, and leftover time from one run
 * feeds the next. Within a step, restarts are capped, so a very short inner action cannot hold up
 * the frame indefinitely.
 */
#include "engine/action/repeat_forever.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/action/composite_support.h"
#include "engine/action/sequence.h"

namespace engine {

using detail::kMaxRestartsPerStep;

RefPtr<RepeatForever> RepeatForever::create(RefPtr<Action> action) {
  // inner_ is used without null checks below, so null is replaced by an empty, instant sequence.
  if (!action) action = Sequence::create({});
  return RefPtr<RepeatForever>(new RepeatForever(std::move(action)));
}

RepeatForever::RepeatForever(RefPtr<Action> action)
    : Action(std::numeric_limits<float>::infinity()), inner_(std::move(action)) {}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
  advanceClock(dt);
  const unsigned run = runId_;
  double remaining = std::max(0.0f, dt);
  for (int restarts = 0; restarts < kMaxRestartsPerStep; ++restarts) {
    inner_->step(static_cast<float>(remaining));
    if (runId_ != run) return;
    if (!inner_->isDone()) return;
    remaining = inner_->overflow();
    inner_->stop();
    inner_->startWithTarget(target_);
    // Checked after the restart, so inner_ is ready for the next step.
    if (inner_->getDuration() <= 0.0f || remaining <= 0.0) return;
  }
}

void RepeatForever::stop() {
  if (inner_->getTarget()) inner_->stop();
  Action::stop();
}

}  // namespace engine
