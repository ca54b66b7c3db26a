// Keeps the desktop's frame loop at the frame interval without spinning:
// after each frame it sleeps what is left of the interval. With vsync the
// present call usually waits already, and nothing is left to sleep.
#pragma once

#include <cstdint>

namespace app {

class FramePacer {
 public:
  /// Whole milliseconds to sleep when a frame began at `frameStart` and it
  /// is now `now` (seconds), for frames of `interval` seconds. Sleeps that
  /// would overshoot by rounding are shortened; a late frame sleeps 0.
  static uint32_t sleepMilliseconds(double frameStart, double now, double interval);

  /// Seconds on a steady clock.
  static double now();
  /// Sleeps the rest of the interval of a frame that began at `frameStart`.
  static void waitForNextFrame(double frameStart, double interval);
};

}  // namespace app
