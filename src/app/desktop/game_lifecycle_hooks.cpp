/*
 * Builds the two callbacks that carry the desktop's background and foreground changes to the
 * engine application and the game's exported sound call.
 */
#include "app/desktop/game_lifecycle_hooks.h"

#include "engine/scene/application.h"
#include "game/core/native_exports.h"

namespace app {
namespace {

void controlSound(int on) {
  Java_com_plendorix_tindrovel_TindroActivity_ControlSound(nullptr, nullptr, on);
}

}  // namespace

DesktopLifecycle::Hooks gameLifecycleHooks(std::function<void()> beforeBackground) {
  return {
      [beforeBackground = std::move(beforeBackground)] {
        // Calling an empty std::function throws std::bad_function_call, and the default argument
        // is an empty one.
        if (beforeBackground) beforeBackground();
        if (auto* application = engine::Application::instance()) application->onEnterBackground();
        controlSound(0);
      },
      [] {
        if (auto* application = engine::Application::instance()) application->onEnterForeground();
        controlSound(1);
      },
  };
}

}  // namespace app
