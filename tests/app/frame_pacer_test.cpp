#include "app/desktop/frame_pacer.h"

#include <gtest/gtest.h>

#include <limits>

namespace app {
namespace {

struct PaceCase {
  double frameStart, now, interval;
  uint32_t expectedMs;
};

class FramePacerTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FramePacerTest, SleepsWhatIsLeftOfTheIntervalRoundedDown) {
  const PaceCase& c = GetParam();
  EXPECT_EQ(FramePacer::sleepMilliseconds(c.frameStart, c.now, c.interval), c.expectedMs);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FramePacerTest,
    ::testing::Values(PaceCase{10.0, 10.0, 1.0 / 60, 16},   // nothing done yet
                      PaceCase{10.0, 10.010, 1.0 / 60, 6},  // 6.67 ms left
                      PaceCase{10.0, 10.0166, 1.0 / 60, 0},
                      PaceCase{10.0, 10.5, 1.0 / 60, 0},  // a late frame does not sleep
                      PaceCase{10.0, 9.0, 1.0 / 60, 16},  // a clock step backwards
                      PaceCase{0.0, 0.0, 5.0, 1000},      // never more than a second
                      PaceCase{0.0, 0.0, std::numeric_limits<double>::quiet_NaN(), 0}));

}  // namespace
}  // namespace app
