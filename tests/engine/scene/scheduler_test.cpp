/*
 * Tests the scheduler alone, without nodes or a director, by feeding it frame times and counting
 * callbacks. A timer is identified by its key together with its target, and update advances the
 * timers whose target is not paused. Several tests change the timer set from inside a callback, so
 * update must cope with timers that vanish, appear or are replaced while it runs.
 */
#include "engine/scene/scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const int kTarget = 0;
// A target is just an address to the scheduler; the integer behind it is not used.
const void* const target = &kTarget;

// The repeat count is the number of fires after the first, so 0 means one and 2 means three. Delay
// then interval: 120 frames are 2 s, with fires at 1.0, 1.5 and 2.0 s. Several cases end exactly
// on a due time, so rounding in the summed frame times must not shift a fire to the next frame.
TEST(SchedulerTest, TimersFireOnTheirIntervalDelayAndRepeatCount) {
  struct Case {
    std::string name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    int expectedFires;
  };
  const Case cases[] = {
      {"every second, for ever, 3 s", 1.0f, Scheduler::kRepeatForever, 0, 180, 3},
      {"every second, just before the third", 1.0f, Scheduler::kRepeatForever, 0, 179, 2},
      {"every frame", 0.0f, Scheduler::kRepeatForever, 0, 10, 10},
      {"once after 0.8 s, at 0.8 s", 0.0f, 0, 0.8f, 48, 1},
      {"once after 0.8 s, just before", 0.0f, 0, 0.8f, 47, 0},
      {"once after 0.8 s, never again", 0.0f, 0, 0.8f, 600, 1},
      {"once with no delay fires on the next frame", 0.0f, 0, 0.0f, 1, 1},
      {"repeat 2 means three fires", 0.5f, 2, 0, 600, 3},
      {"delay then interval", 0.5f, Scheduler::kRepeatForever, 1.0f, 120, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scheduler scheduler;
    int fires = 0;
    scheduler.schedule([&](float) { ++fires; }, target, c.interval, c.repeat, c.delay, false, "t");
    for (int i = 0; i < c.frames; ++i) scheduler.update(kFrame);
    EXPECT_EQ(fires, c.expectedFires);
  }
}

TEST(SchedulerTest, LongFrameFiresOncePerIntervalAndCarriesTheRest) {
  Scheduler scheduler;
  std::vector<float> fires;
  scheduler.schedule([&](float dt) { fires.push_back(dt); }, target, 0.1f,
                     Scheduler::kRepeatForever, 0, false, "t");
  // Five intervals fit into 0.55 s and 0.05 s is carried over. Each call receives the interval,
  // 0.1, not the length of the frame.
  scheduler.update(0.55f);
  EXPECT_EQ(fires.size(), 5u);
  for (float dt : fires) EXPECT_FLOAT_EQ(dt, 0.1f);
  scheduler.update(0.04f);
  EXPECT_EQ(fires.size(), 5u);
  scheduler.update(0.02f);  // 0.05 + 0.04 + 0.02 > 0.1
  EXPECT_EQ(fires.size(), 6u);
}

// Catching up on a long frame must check after every callback whether the timer still exists, or
// the remaining nine fires would follow.
TEST(SchedulerTest, TimerCanUnscheduleItselfWhileFiring) {
  Scheduler scheduler;
  int fires = 0;
  scheduler.schedule(
      [&](float) {
        ++fires;
        scheduler.unschedule("t", target);
      },
      target, 0.1f, Scheduler::kRepeatForever, 0, false, "t");
  scheduler.update(1.0f);  // due ten times, but gone after the first
  scheduler.update(1.0f);
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(scheduler.isScheduled("t", target));
}

// A new timer is left out of the update that created it. Otherwise a callback that reschedules
// itself without delay could keep a single update going for ever.
TEST(SchedulerTest, TimerScheduledWhileFiringStartsCountingNextFrame) {
  Scheduler scheduler;
  int inner = 0;
  scheduler.schedule(
      [&](float) {
        scheduler.schedule([&](float) { ++inner; }, target, 0.0f, 0, 0, false, "inner");
      },
      target, 0.0f, 0, 0, false, "outer");
  scheduler.update(kFrame);
  EXPECT_EQ(inner, 0);
  scheduler.update(kFrame);
  EXPECT_EQ(inner, 1);
}

TEST(SchedulerTest, OneShotCanRescheduleItsOwnKey) {
  Scheduler scheduler;
  int fires = 0;
  // The function refers to itself through the named variable, which must outlive the timers. When
  // a one-shot ends, its removal must not take along the new timer that the callback has just
  // stored under the same key.
  std::function<void(float)> again = [&](float) {
    if (++fires < 3) scheduler.schedule(again, target, 0.0f, 0, 0.1f, false, "t");
  };
  scheduler.schedule(again, target, 0.0f, 0, 0.1f, false, "t");
  for (int i = 0; i < 60; ++i) scheduler.update(kFrame);
  EXPECT_EQ(fires, 3);
  EXPECT_EQ(scheduler.timerCount(), 0u);
}

TEST(SchedulerTest, SchedulingAKeyAgainReplacesTheTimer) {
  Scheduler scheduler;
  int first = 0, second = 0;
  scheduler.schedule([&](float) { ++first; }, target, 0.1f, Scheduler::kRepeatForever, 0, false,
                     "t");
  scheduler.schedule([&](float) { ++second; }, target, 0.1f, Scheduler::kRepeatForever, 0, false,
                     "t");
  scheduler.update(0.1f);
  // The first callback is dropped without a fire, and the count of one shows that the second did
  // not merely join it.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST(SchedulerTest, PausedTargetKeepsItsTimeUntilResumed) {
  Scheduler scheduler;
  int fires = 0;
  scheduler.schedule([&](float) { ++fires; }, target, 1.0f, Scheduler::kRepeatForever, 0, false,
                     "t");
  scheduler.update(0.5f);
  scheduler.pauseTarget(target);
  EXPECT_TRUE(scheduler.isTargetPaused(target));
  // Paused time is not counted at all: if it were, these 5 s would fire the timer here or straight
  // after the resume.
  scheduler.update(5.0f);
  EXPECT_EQ(fires, 0);
  scheduler.resumeTarget(target);
  scheduler.update(0.5f);
  EXPECT_EQ(fires, 1);
}

TEST(SchedulerTest, UnscheduleAllForTargetLeavesOtherTargets) {
  Scheduler scheduler;
  // It holds the same value as kTarget but has its own address, and it shares the key "a", so the
  // clean-up must go by address.
  const int other = 0;
  int mine = 0, theirs = 0;
  scheduler.schedule([&](float) { ++mine; }, target, 0, Scheduler::kRepeatForever, 0, false, "a");
  scheduler.schedule([&](float) { ++mine; }, target, 0, Scheduler::kRepeatForever, 0, false, "b");
  scheduler.schedule([&](float) { ++theirs; }, &other, 0, Scheduler::kRepeatForever, 0, false, "a");
  scheduler.unscheduleAllForTarget(target);
  scheduler.update(kFrame);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
}

}  // namespace
}  // namespace engine
