/*
 * Counts timers down on the frame clock and calls back those that are due. schedule() appends a
 * timer and update() walks the list, firing callbacks that may themselves call back into the
 * scheduler. Removal therefore happens in two steps: retire() marks a timer dead, and compact()
 * erases dead timers and targets without timers once no update is under way. targets_ holds the
 * pause state and live timer count per target, with the pause flag copied into the timers.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

namespace engine {
namespace {

// Sums of 1/60 s steps miss a round interval by a hair; a timer within this
// of its moment fires in that frame rather than one frame late.
constexpr double kDueTolerance = 1e-6;
// A timer with a tiny interval in a very long frame fires at most this often.
constexpr int kMaxFiresPerFrame = 10000;

}  // namespace

struct Scheduler::Timer {
  Callback fn;
  const void* target = nullptr;
  std::string key;
  double interval = 0.0;
  double delay = 0.0;
  unsigned repeat = 0;
  // Firings so far. The timer retires once this exceeds repeat, so a repeat of 2 gives three
  // calls.
  uint64_t fired = 0;
  // Seconds left to the next firing. It drops below zero when a frame overshoots, and that debt is
  // carried into the next interval.
  double untilDue = 0.0;
  bool delayPending = false;
  bool live = true;
  bool paused = false;
  /// Added during an update: starts counting on the next one.
  bool fresh = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findLive(const std::string& key, const void* target) const {
  for (const auto& t : timers_) {
    if (t->live && t->target == target && t->key == key) return t.get();
  }
  return nullptr;
}

void Scheduler::retire(Timer& timer) {
  // A second call must change nothing, or the target's timer count would be lowered twice for one
  // timer.
  if (!timer.live) return;
  timer.live = false;
  auto it = targets_.find(timer.target);
  if (it != targets_.end() && it->second.timers > 0) --it->second.timers;
  needsCompact_ = true;
}

void Scheduler::schedule(Callback fn, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  // An empty callback is refused before the lookup, so an existing timer under the same key
  // survives.
  if (!fn) return;
  if (Timer* old = findLive(key, target)) retire(*old);
  auto timer = std::make_unique<Timer>();
  timer->fn = std::move(fn);
  timer->target = target;
  timer->key = key;
  timer->interval = std::max(0.0f, interval);
  timer->delay = std::max(0.0f, delay);
  timer->repeat = repeat;
  timer->delayPending = timer->delay > 0.0;
  // A delay replaces the first interval rather than adding to it: delay 0.5 and interval 2 fire at
  // 0.5, 2.5 and 4.5 seconds.
  timer->untilDue = timer->delayPending ? timer->delay : timer->interval;
  TargetState& state = targets_[target];
  state.paused = paused;
  ++state.timers;
  timer->paused = paused;
  timer->fresh = updating_;
  timers_.push_back(std::move(timer));
  // Erasing during an update would shift the indices that update() is walking and could destroy
  // the callback being run; update() compacts at its end instead.
  if (!updating_ && needsCompact_) compact();
}

void Scheduler::unschedule(const std::string& key, const void* target) {
  if (Timer* t = findLive(key, target)) retire(*t);
  if (!updating_ && needsCompact_) compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
  for (auto& t : timers_) {
    if (t->target == target) retire(*t);
  }
  if (!updating_ && needsCompact_) compact();
}

void Scheduler::unscheduleAll() {
  for (auto& t : timers_) retire(*t);
  if (!updating_ && needsCompact_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
  return findLive(key, target) != nullptr;
}

size_t Scheduler::timerCount() const {
  return static_cast<size_t>(
      std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->live; }));
}

void Scheduler::pauseTarget(const void* target) {
  auto it = targets_.find(target);
  // Only a target that schedule() has entered has a state to change. Nothing is remembered for
  // others, which is why schedule() takes the pause state as an argument.
  if (it == targets_.end()) return;
  it->second.paused = true;
  for (auto& t : timers_) {
    if (t->target == target) t->paused = true;
  }
}

void Scheduler::resumeTarget(const void* target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  it->second.paused = false;
  for (auto& t : timers_) {
    if (t->target == target) t->paused = false;
  }
}

bool Scheduler::isTargetPaused(const void* target) const {
  auto it = targets_.find(target);
  return it != targets_.end() && it->second.paused;
}

void Scheduler::update(float dt) {
  updating_ = true;
  // Fixed up front, as callbacks may append timers. The loop uses an index because appending can
  // reallocate the vector, while the Timer objects themselves do not move.
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    // Timer objects stay put until compact(), even if retired by a callback.
    Timer* t = timers_[i].get();
    if (!t->live || t->paused || t->fresh) continue;
    if (!t->delayPending && t->interval <= 0.0) {
      ++t->fired;
      if (t->repeat != kRepeatForever && t->fired > t->repeat) retire(*t);
      t->fn(dt);
      continue;
    }
    // With interval 0.1 and a frame of 0.35, the time left goes from 0.1 to -0.25, and three
    // firings raise it to -0.15, -0.05 and 0.05. Each call receives 0.1, not the frame's time, and
    // the last 0.05 is waited out in later frames.
    t->untilDue -= dt;
    for (int fires = 0; fires < kMaxFiresPerFrame; ++fires) {
      if (!t->live || t->paused || t->untilDue > kDueTolerance) break;
      const float elapsed = static_cast<float>(t->delayPending ? t->delay : t->interval);
      t->delayPending = false;
      // A delayed timer with interval 0 fires once here when its delay ends, then leaves the loop,
      // which would otherwise repeat with no time passing. From the next frame the branch above
      // handles it.
      const bool everyFrameNext = t->interval <= 0.0;
      t->untilDue = everyFrameNext ? 0.0 : t->untilDue + t->interval;
      ++t->fired;
      // Retired before the call, so the callback sees it gone and may
      // schedule the same key again.
      if (t->repeat != kRepeatForever && t->fired > t->repeat) retire(*t);
      t->fn(elapsed);
      if (everyFrameNext) break;
    }
  }
  for (auto& t : timers_) t->fresh = false;
  updating_ = false;
  if (needsCompact_) compact();
}

void Scheduler::compact() {
  needsCompact_ = false;
  std::erase_if(timers_, [](const std::unique_ptr<Timer>& t) { return !t->live; });
  std::erase_if(targets_, [](const auto& entry) { return entry.second.timers == 0; });
}

}  // namespace engine
