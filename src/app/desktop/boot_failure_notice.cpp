/*
 * Sorts a boot failure by kind and message into what is printed, whether a dialog opens and which
 * exit status comes back.
 */
#include "app/desktop/boot_failure_notice.h"

#include <cstdio>

namespace app {
namespace {

constexpr const char* kDialogTitle = "Tindrovel";

}  // namespace

int noticeBootFailure(const BootFailure& failure, MessageDialogs& dialogs) {
  // An empty message counts as logged whatever the kind, so even FolderInUse without a text
  // returns 1.
  if (failure.kind == BootFailure::Kind::Logged || failure.message.empty()) {
    std::fprintf(stderr, "tindrovel: the game could not start (see the log above)\n");
    return 1;
  }
  std::fprintf(stderr, "tindrovel: %s\n", failure.message.c_str());
  dialogs.showText(kDialogTitle, failure.message);
  return failure.kind == BootFailure::Kind::FolderInUse ? 0 : 1;
}

}  // namespace app
