/*
 * Passes bootGame's error text to standard error first and then to a dialog, putting a fallback in
 * its place when the text is empty.
 */
#include "app/desktop/boot_dialog.h"

#include <cstdio>
#include <string>

namespace app {
namespace {

constexpr const char* kDialogTitle = "Korvadel";

}  // namespace

bool bootWithDialog(const BootOptions& boot, MessageDialogs& dialogs) {
  std::string error;
  if (bootGame(boot, &error)) return true;
  if (error.empty()) error = "the game could not start (see the log above)";
  std::fprintf(stderr, "tindrovel: %s\n", error.c_str());
  dialogs.showText(kDialogTitle, "The game cannot start: " + error);
  return false;
}

}  // namespace app
