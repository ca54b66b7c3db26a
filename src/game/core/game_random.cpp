#include "game/core/game_random.h"

#include <cstdlib>

#include "engine/base/clock.h"

int randomBelow(int n) {
  if (n <= 0) return 0;
  // lrand48 is never negative; abs keeps the form the draw is documented in.
  return static_cast<int>(std::labs(lrand48()) % n);
}

void seedRandomFromWallClock() {
  srand48(static_cast<long>(engine::wallClockSeconds()));
}
