// Timers on the frame clock, per target. A timer fires after `delay` and
// then every `interval` seconds; in a frame longer than the interval it
// fires once per interval passed, the remainder carried to the next frame.
// Interval 0 fires every frame with the frame's time. Targets are
// non-owning: a node unschedules its timers when cleaned up or destroyed.
// Timers may unschedule themselves or others, and schedule new ones, while
// firing; new timers start counting on the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Scheduler {
 public:
  using Callback = std::function<void(float dt)>;
  /// Repeat count meaning "for ever".
  static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Fires `repeat` + 1 times (kRepeatForever: until unscheduled). `target` is
  /// an opaque, non-owning key; the same target and key again replaces the
  /// timer. `paused`: as the target is.
  void schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void unschedule(const std::string& key, const void* target);
  void unscheduleAllForTarget(const void* target);
  void unscheduleAll();
  bool isScheduled(const std::string& key, const void* target) const;
  size_t timerCount() const;

  void pauseTarget(const void* target);
  void resumeTarget(const void* target);
  bool isTargetPaused(const void* target) const;

  /// Fires what is due in the next `dt` seconds.
  void update(float dt);

 private:
  struct Timer;
  struct TargetState {
    bool paused = false;
    size_t timers = 0;
  };

  Timer* findLive(const std::string& key, const void* target) const;
  void retire(Timer& timer);
  void compact();

  std::vector<std::unique_ptr<Timer>> timers_;
  std::unordered_map<const void*, TargetState> targets_;
  bool updating_ = false;
  bool needsCompact_ = false;
};

}  // namespace engine
