// The desktop's own host methods, standing in for the phone's host
// application, which has ads, a store and its own dialogs:
//   "info", "showOrHideAd", "disableExitDialog", "showApp"  log what they were asked;
//   "backButtonClicked"  asks "Leave the game?" and ends the engine on yes;
//   "showPrivcyDlg", "showCommAgent"  show the privacy notice and the user
//       agreement of the asset pack ("text/privacy.txt", "text/agreement.txt").
// The int methods ("getOpenday", "getPkgType", "IsShowCommAgent") answer from
// the host file through the common boot, so they are not overridden here.
#pragma once

#include "app/boot.h"
#include "app/desktop/message_dialogs.h"

namespace app {

inline constexpr const char* kLeaveQuestion = "Leave the game?";
inline constexpr const char* kPrivacyFile = "text/privacy.txt";
inline constexpr const char* kAgreementFile = "text/agreement.txt";

/// The overrides for BootOptions::hostOverrides. `dialogs` is not owned: it
/// must outlive the registration (until shutdownGame()).
HostOverrides desktopHostMethods(MessageDialogs& dialogs);

}  // namespace app
