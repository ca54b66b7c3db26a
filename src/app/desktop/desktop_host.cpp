/*
 * Builds the table of host methods that the desktop game hands to the boot as overrides. Some
 * entries only log their call, two show a text file in a dialog, and the back button asks before
 * it ends the engine. Each returns a default HostValue. The dialog entries keep a reference to
 * `dialogs`, which must therefore outlive the returned table and its copies.
 */
#include "app/desktop/desktop_host.h"

#include <string>

#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/scene/director.h"

namespace app {
namespace {

using engine::HostValue;
using Args = std::vector<HostValue>;

constexpr const char* kDialogTitle = "Korvadel";

// The int 3 and the string ab come out as 3, "ab".
std::string describe(const Args& args) {
  std::string text;
  for (const HostValue& arg : args) {
    if (!text.empty()) text += ", ";
    if (const int* i = std::get_if<int>(&arg)) {
      text += std::to_string(*i);
    } else if (const std::string* s = std::get_if<std::string>(&arg)) {
      text += "\"" + *s + "\"";
    }
  }
  return text;
}

// The function keeps the pointer, not the text, so `name` must outlive it; string literals do.
engine::HostFunction logged(const char* name) {
  return [name](const Args& args) {
    engine::log("desktop host: %s(%s)", name, describe(args).c_str());
    return HostValue{};
  };
}

// The file is read at each call, not when the table is built, and an empty text opens no dialog.
engine::HostFunction showsFile(MessageDialogs& dialogs, const char* name, const char* file,
                               const char* title) {
  return [&dialogs, name, file, title](const Args& args) {
    engine::log("desktop host: %s(%s)", name, describe(args).c_str());
    const std::string text = engine::FileLoader::shared().getString(file);
    if (text.empty()) {
      engine::log("desktop host: no text in %s", file);
      return HostValue{};
    }
    dialogs.showText(title, text);
    return HostValue{};
  };
}

}  // namespace

HostOverrides desktopHostMethods(MessageDialogs& dialogs) {
  HostOverrides methods;
  for (const char* name : {"info", "showOrHideAd", "disableExitDialog", "showApp"}) {
    methods[name] = logged(name);
  }
  methods["backButtonClicked"] = [&dialogs](const Args&) {
    engine::log("desktop host: backButtonClicked()");
    // A yes ends the director, and the frame loop in DesktopGame::run() leaves once it sees
    // hasEnded().
    if (dialogs.askYesNo(kDialogTitle, kLeaveQuestion)) engine::Director::instance().end();
    return HostValue{};
  };
  methods["showPrivcyDlg"] = showsFile(dialogs, "showPrivcyDlg", kPrivacyFile, "Privacy notice");
  methods["showCommAgent"] = showsFile(dialogs, "showCommAgent", kAgreementFile, "User agreement");
  return methods;
}

}  // namespace app
