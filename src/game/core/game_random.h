// The game's random source: the C library's lrand48, so that a run seeded
// with the same second draws the same questions.
#pragma once

/// A random number in [0, n): abs(lrand48()) % n. Draws once; n must be
/// positive (for n <= 0 it draws nothing and gives 0).
int randomBelow(int n);

/// Seeds lrand48 with engine::wallClockSeconds(), which the headless runner
/// fakes, as a training scene or the score report does when it is created.
void seedRandomFromWallClock();
