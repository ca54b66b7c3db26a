// What the desktop game does when its boot fails: the player is told in a
// dialog when the reason is theirs to act on (the data folder), and the exit
// status says whether anything went wrong (a game already running is not a
// failure of this one).
#pragma once

#include "app/boot.h"
#include "app/desktop/message_dialogs.h"

namespace app {

/// Writes the failure to standard error, shows it in a dialog unless it was
/// only logged, and returns the exit status: 0 for a folder in use, else 1.
int noticeBootFailure(const BootFailure& failure, MessageDialogs& dialogs);

}  // namespace app
