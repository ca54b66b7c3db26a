// The desktop game's boot: a game that cannot start says why in a dialog as
// well as on standard error, since a player who started it from a menu sees
// no terminal.
#pragma once

#include "app/boot.h"
#include "app/desktop/message_dialogs.h"

namespace app {

/// bootGame(); on failure its message goes to standard error and into one
/// dialog, and false is returned (the caller ends with exit status 1).
bool bootWithDialog(const BootOptions& boot, MessageDialogs& dialogs);

}  // namespace app
