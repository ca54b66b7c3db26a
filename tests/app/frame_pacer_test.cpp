/*
 * Checks the frame sleep as plain arithmetic: each row gives a frame's start, the present time and
 * the interval in seconds, with the whole milliseconds expected, so no row waits on a real clock.
 */
#include "app/desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/case_name.h"

namespace app {
namespace {

struct PaceCase {
  const char* name;
  double frameStart, now, interval;
  uint32_t expectedMs;
};

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, SleepsWhatIsLeftOfTheIntervalRoundedDown) {
  const PaceCase& c = GetParam();
  EXPECT_EQ(FramePacer::sleepMilliseconds(c.frameStart, c.now, c.interval), c.expectedMs);
}

// A 1/60 s interval is 16.67 ms, hence 16 for a fresh frame. A clock that went from 10.0 back to
// 9.0 also gives 16, not 1016: negative elapsed time counts as none.
INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacerTest,
    ::testing::Values(PaceCase{"NothingDoneYet", 10.0, 10.0, 1.0 / 60, 16},
                      PaceCase{"SixMillisecondsLeft", 10.0, 10.010, 1.0 / 60, 6},  // 6.67 ms
                      PaceCase{"LessThanAMillisecondLeft", 10.0, 10.0166, 1.0 / 60, 0},
                      PaceCase{"ALateFrameDoesNotSleep", 10.0, 10.5, 1.0 / 60, 0},
                      PaceCase{"AClockStepBackwards", 10.0, 9.0, 1.0 / 60, 16},
                      PaceCase{"NeverMoreThanASecond", 0.0, 0.0, 5.0, 1000},
                      PaceCase{"NoInterval", 0.0, 0.0, std::numeric_limits<double>::quiet_NaN(),
                               0}),
    tindrovel_testing::NameFrom<&PaceCase::name>{});

}  // namespace
}  // namespace app
