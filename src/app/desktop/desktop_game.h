// One run of the desktop game: the window, the boot, the frame loop and the
// clean end. The game advances in fixed steps of 1/60 s fed by real time;
// a frame is drawn after each pass over the events.
#pragma once

#include <string>

#include "app/desktop/desktop_options.h"

namespace app {

class DesktopGame {
 public:
  explicit DesktopGame(DesktopOptions options) : options_(std::move(options)) {}

  /// Plays until the engine ends (the window closed, the player left, or
  /// --quit-after ran out). Returns the process exit code.
  int run();

 private:
  DesktopOptions options_;
};

}  // namespace app
