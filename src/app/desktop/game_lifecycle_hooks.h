// What the desktop does when the game goes to the background and comes
// back, standing in for the phone's host application: the application's
// background hook, then the exported sound-control call with 0; on return
// the foreground hook, then the sound-control call with 1.
#pragma once

#include <functional>

#include "app/desktop/desktop_lifecycle.h"

namespace app {

/// `beforeBackground` runs first when the game leaves (the window cancels
/// the touches in progress there); it may be empty.
DesktopLifecycle::Hooks gameLifecycleHooks(std::function<void()> beforeBackground = {});

}  // namespace app
