/*
 * Shows the host's questions and notices as SDL message boxes, turns the pressed button into a yes
 * or no, and logs a box that fails to open.
 */
#include "app/desktop/message_dialogs.h"

#include <SDL.h>

#include "engine/base/log.h"

namespace app {
namespace {

constexpr int kYes = 1;
constexpr int kNo = 0;

}  // namespace

bool SdlMessageDialogs::askYesNo(const std::string& title, const std::string& question) {
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kNo, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kYes, "Yes"},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, parent_, title.c_str(), question.c_str(),
                               SDL_arraysize(buttons),     buttons, nullptr};
  // Starts as no, and the return below accepts kYes alone, so a box closed without a button, which
  // SDL may report as -1, also counts as no.
  int pressed = kNo;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    engine::log("desktop: cannot ask '%s': %s", question.c_str(), SDL_GetError());
    return false;
  }
  return pressed == kYes;
}

void SdlMessageDialogs::showText(const std::string& title, const std::string& text) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), parent_) !=
      0) {
    engine::log("desktop: cannot show '%s': %s", title.c_str(), SDL_GetError());
  }
}

}  // namespace app
