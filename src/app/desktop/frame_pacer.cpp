#include "app/desktop/frame_pacer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace app {

uint32_t FramePacer::sleepMilliseconds(double frameStart, double now, double interval) {
  // A clock that stepped back never makes a frame wait longer than one interval.
  const double left = std::min(interval, interval - (now - frameStart));
  if (!(left > 0.0) || !std::isfinite(left)) return 0;
  // SDL_Delay may sleep a little longer than asked: round down.
  const double ms = std::floor(left * 1000.0);
  return ms > 1000.0 ? 1000u : static_cast<uint32_t>(ms);
}

double FramePacer::now() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void FramePacer::waitForNextFrame(double frameStart, double interval) {
  const uint32_t ms = sleepMilliseconds(frameStart, now(), interval);
  if (ms > 0) SDL_Delay(ms);
}

}  // namespace app
