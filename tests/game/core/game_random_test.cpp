/*
 * Compares the random helpers with the C library's own lrand48. srand48 sets one process-wide
 * state, so seeding again with the same number replays the same draw, and the expected value can
 * be computed beside the call.
 */
#include "game/core/game_random.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/clock.h"

namespace {

TEST(GameRandomTest, RandomBelowIsTheAbsoluteDrawModuloN) {
  for (int n : {1, 2, 3, 15, 30, 1000}) {
    srand48(42);
    const long draw = lrand48();
    srand48(42);
    EXPECT_EQ(randomBelow(n), static_cast<int>(std::labs(draw) % n)) << n;
  }
}

TEST(GameRandomTest, RandomBelowStaysInRange) {
  srand48(7);
  for (int i = 0; i < 1000; ++i) {
    const int value = randomBelow(15);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, 15);
  }
}

TEST(GameRandomTest, RandomBelowANonPositiveRangeGivesZeroWithoutDrawing) {
  for (int n : {0, -4}) {
    srand48(9);
    EXPECT_EQ(randomBelow(n), 0);
    // Had randomBelow drawn, this would be the second value after seed 9 and differ from the first
    // one taken below.
    const long next = lrand48();
    srand48(9);
    EXPECT_EQ(lrand48(), next) << n;
  }
}

TEST(GameRandomTest, SeedingUsesTheEnginesWallClock) {
  engine::setWallClockSource([] { return std::int64_t{1766448000}; });
  seedRandomFromWallClock();
  const long seeded = lrand48();
  engine::setWallClockSource({});
  srand48(1766448000);
  EXPECT_EQ(seeded, lrand48());
}

}  // namespace
