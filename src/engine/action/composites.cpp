/*
 * Combines child actions into sequences, parallel groups and repeats, which are actions themselves
 * and so can nest. A parent starts a child, steps it, and stops it once it reports done; sequences
 * and repeats hand the child's overflow to whatever runs next. Child steps may run callbacks that
 * stop or restart the parent, so the step methods compare runId_ with a copy taken beforehand and
 * leave at once if it changed.
 */
#include "engine/action/composites.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Bounds the restarts of a very short inner action within one long step.
constexpr int kMaxRestartsPerStep = 10000;

float sumOfDurations(const std::vector<RefPtr<Action>>& actions) {
  float sum = 0.0f;
  for (const auto& a : actions) sum += a->getDuration();
  return sum;
}

float longestDuration(const std::vector<RefPtr<Action>>& actions) {
  float longest = 0.0f;
  for (const auto& a : actions) longest = std::max(longest, a->getDuration());
  return longest;
}

std::vector<RefPtr<Action>> withoutNulls(std::vector<RefPtr<Action>> actions) {
  std::erase_if(actions, [](const RefPtr<Action>& a) { return !a; });
  return actions;
}

}  // namespace

// --- Sequence ---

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
  stepped_ = true;
  elapsed_ += std::max(0.0f, dt);
  const unsigned run = runId_;
  double remaining = std::max(0.0f, dt);
  while (current_ < actions_.size()) {
    // The local reference keeps the child alive while its callbacks run.
    RefPtr<Action> action = actions_[current_];
    action->step(static_cast<float>(remaining));
    if (runId_ != run) return;  // a callback stopped or restarted this sequence
    if (!action->isDone()) return;
    // Carried on so no time is lost: two 1 s children given a 1.5 s step leave the second at 0.5
    // s. A child that ends with nothing left still lets the next one step with 0, so instant
    // actions run in the same step.
    remaining = action->overflow();
    action->stop();
    ++current_;
    if (current_ < actions_.size()) actions_[current_]->startWithTarget(target_);
  }
}

void Sequence::stop() {
  // Past the end there is no child to stop, as step stopped each one when it ended.
  if (current_ < actions_.size()) actions_[current_]->stop();
  Action::stop();
}

bool Sequence::isDone() const {
  // Requiring a step keeps an empty sequence from counting as done before it has run once.
  return stepped_ && current_ >= actions_.size();
}

// --- Spawn ---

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
  stepped_ = true;
  elapsed_ += std::max(0.0f, dt);
  const unsigned run = runId_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    RefPtr<Action> action = actions_[i];
    // Children that ended earlier sit out while longer ones go on; the others receive the full dt,
    // since they run in parallel.
    if (action->isDone()) continue;
    action->step(dt);
    if (runId_ != run) return;
    if (action->isDone()) action->stop();
  }
}

void Spawn::stop() {
  for (auto& a : actions_) {
    if (a->getTarget()) a->stop();
  }
  Action::stop();
}

bool Spawn::isDone() const {
  if (!stepped_) return false;
  // all_of is true for an empty list, so an empty group is done after its first step.
  return std::all_of(actions_.begin(), actions_.end(),
                     [](const RefPtr<Action>& a) { return a->isDone(); });
}

// --- Repeat ---

RefPtr<Repeat> Repeat::create(RefPtr<Action> action, unsigned times) {
  // Zero times keeps a null inner_ from being used in startWithTarget and step.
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
  stepped_ = true;
  elapsed_ += std::max(0.0f, dt);
  if (completed_ >= times_) return;
  const unsigned run = runId_;
  double remaining = std::max(0.0f, dt);
  // With a 0.5 s inner action, three times and a 1.2 s step, the passes receive 1.2, 0.7 and 0.2
  // s, and the third stays unfinished.
  for (int restarts = 0; restarts < kMaxRestartsPerStep; ++restarts) {
    inner_->step(static_cast<float>(remaining));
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

// --- RepeatForever ---

RefPtr<RepeatForever> RepeatForever::create(RefPtr<Action> action) {
  // An empty sequence stands in for null, so the other methods can use inner_ unchecked.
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
  stepped_ = true;
  elapsed_ += std::max(0.0f, dt);
  const unsigned run = runId_;
  double remaining = std::max(0.0f, dt);
  for (int restarts = 0; restarts < kMaxRestartsPerStep; ++restarts) {
    inner_->step(static_cast<float>(remaining));
    if (runId_ != run) return;
    if (!inner_->isDone()) return;
    remaining = inner_->overflow();
    inner_->stop();
    inner_->startWithTarget(target_);
    // The inner action is already restarted here, so the next step can go straight on. An instant
    // one must leave the loop, or it would run again up to the cap.
    if (inner_->getDuration() <= 0.0f || remaining <= 0.0) return;
  }
}

void RepeatForever::stop() {
  if (inner_->getTarget()) inner_->stop();
  Action::stop();
}

}  // namespace engine
