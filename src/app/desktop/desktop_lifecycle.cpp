/*
 * Folds SDL's app and window events into one background flag and calls a hook only when that flag
 * changes. A minimise followed by a hide runs the background hook once, and the restore and show
 * after it run the foreground hook once.
 */
#include "app/desktop/desktop_lifecycle.h"

namespace app {

bool DesktopLifecycle::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground();
      return true;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      return true;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          enterBackground();
          return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          enterForeground();
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

void DesktopLifecycle::enterBackground() {
  if (background_) return;
  // Set before the hook runs, so a hook that leads back here does not report the trip twice.
  background_ = true;
  if (hooks_.enterBackground) hooks_.enterBackground();
}

void DesktopLifecycle::enterForeground() {
  if (!background_) return;
  background_ = false;
  if (hooks_.enterForeground) hooks_.enterForeground();
}

}  // namespace app
