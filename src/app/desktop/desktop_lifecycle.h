// The app's trips to the background on the desktop: minimising or hiding
// the window sends the game to the background, restoring or showing it
// brings it back. Each trip is reported once, however many window events
// SDL sends for it (a minimise often comes with a hide).
#pragma once

#include <SDL.h>

#include <functional>

namespace app {

class DesktopLifecycle {
 public:
  struct Hooks {
    std::function<void()> enterBackground;
    std::function<void()> enterForeground;
  };

  explicit DesktopLifecycle(Hooks hooks) : hooks_(std::move(hooks)) {}

  /// Handles one event; false when it has nothing to do with the lifecycle.
  bool handle(const SDL_Event& event);
  bool inBackground() const { return background_; }

  void enterBackground();
  void enterForeground();

 private:
  Hooks hooks_;
  bool background_ = false;
};

}  // namespace app
