#include "engine/action/action.h"

#include <algorithm>

namespace engine {
namespace {

// Steps of 1/60 s summed in floating point miss a round duration by a hair;
// an action within this of its end counts as ended.
constexpr double kEndTolerance = 1e-6;

}  // namespace

Action::Action(float duration) : duration_(std::max(0.0f, duration)) {}

void Action::startWithTarget(Node* target) {
  target_ = target;
  elapsed_ = 0.0;
  stepped_ = false;
  ++runId_;
}

void Action::step(float dt) {
  if (isDone()) return;
  advanceClock(dt);
  const double d = duration_;
  const float t = (elapsed_ >= d - kEndTolerance) ? 1.0f : static_cast<float>(elapsed_ / d);
  update(t);
}

void Action::stop() {
  target_ = nullptr;
  ++runId_;
}

bool Action::isDone() const {
  return stepped_ && elapsed_ >= duration_ - kEndTolerance;
}

double Action::overflow() const {
  if (!isDone()) return 0.0;
  return std::max(0.0, elapsed_ - static_cast<double>(duration_));
}

void Action::update(float) {}

void Action::advanceClock(float dt) {
  elapsed_ += std::max(0.0f, dt);
  stepped_ = true;
}

}  // namespace engine
