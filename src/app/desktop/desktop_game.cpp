#include "app/desktop/desktop_game.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/boot.h"
#include "app/desktop/boot_failure_notice.h"
#include "app/desktop/desktop_gamepads.h"
#include "app/desktop/desktop_host.h"
#include "app/desktop/desktop_input.h"
#include "app/desktop/desktop_lifecycle.h"
#include "app/desktop/desktop_log.h"
#include "app/desktop/desktop_window.h"
#include "app/desktop/director_input.h"
#include "app/desktop/frame_pacer.h"
#include "app/desktop/game_lifecycle_hooks.h"
#include "app/desktop/message_dialogs.h"
#include "app/desktop/view_fit.h"
#include "app/history_export.h"
#include "app/profile_folder.h"
#include "engine/base/log.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "engine/ui/focus_navigator.h"
#include "game/core/promo_server.h"

namespace app {
namespace {

constexpr const char* kWindowTitle = "Korvadel";
// While in the background nothing is drawn; events are still waited for.
constexpr int kBackgroundWaitMs = 100;

// SDL falls back to video drivers without a screen when it finds no display;
// a window there would be a game nobody sees that never ends. They are
// used only when asked for by name (scripted runs).
bool isOnADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const bool screenless =
      std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  if (!screenless) return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && std::strcmp(asked, driver) == 0) return true;
  SDL_SetError("only the screenless video driver \"%s\" is available", driver);
  return false;
}

// The folder of the options' profile, not created yet.
std::optional<std::string> dataFolder(const DesktopOptions& options) {
  const std::string base =
      options.dataDir.empty()
          ? dataDirFromEnvironment(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
          : options.dataDir;
  if (base.empty()) {
    std::fprintf(stderr, "tindrovel: no data folder: set HOME or give --data DIR\n");
    return std::nullopt;
  }
  return profileFolder(base, options.profile);
}

std::optional<std::string> writableFolder(const DesktopOptions& options) {
  const std::optional<std::string> folder = dataFolder(options);
  if (!folder) return std::nullopt;
  const std::string& dir = *folder;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    std::fprintf(stderr, "tindrovel: cannot create the data folder %s\n", dir.c_str());
    return std::nullopt;
  }
  return dir;
}

void syncView(DesktopWindow& window, DesktopInput& input) {
  const engine::Size pixels = window.pixels();
  if (engine::View* view = engine::Director::instance().getView()) fitViewToWindow(*view, pixels);
  input.setWindowSize(window.points(), pixels);
}

}  // namespace

int DesktopGame::run() {
  if (!options_.exportHistory.empty()) {
    // Reads the folder as it is: an export creates no folder and no store.
    const std::optional<std::string> folder = dataFolder(options_);
    return folder ? exportHistory(*folder, options_.exportHistory) : 1;
  }
  const std::optional<std::string> dataDir = writableFolder(options_);
  if (!dataDir) return 1;
  DesktopLog gameLog(*dataDir, options_.verbose);

  BootOptions boot;
  boot.dataDir = *dataDir;
  if (!options_.profile.empty()) {
    boot.profileRoot = std::filesystem::path(*dataDir).parent_path().parent_path().string();
    boot.profile = options_.profile;
  }
  boot.resourcesDir = options_.resourcesDir;
  if (!options_.hostFile.empty()) {
    std::string error;
    std::optional<HostFile> host = HostFile::load(options_.hostFile, &error);
    if (!host) {
      std::fprintf(stderr, "tindrovel: %s\n", error.c_str());
      return 2;
    }
    boot.host = *host;
  }
  if (!options_.promoServer.empty()) setPromoServerAddress(options_.promoServer);

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || !isOnADisplay()) {
    std::fprintf(stderr,
                 "tindrovel: no display (%s); without one, `tindrovel --demo DIR` shows the "
                 "game headless\n",
                 SDL_GetError());
    SDL_Quit();
    return 1;
  }
  {
    std::string error;
    std::unique_ptr<DesktopWindow> window = DesktopWindow::open(
        kWindowTitle, options_.windowWidth, options_.windowHeight, options_.fullscreen, &error);
    if (!window) {
      std::fprintf(stderr, "tindrovel: %s\n", error.c_str());
      SDL_Quit();
      return 1;
    }
    // Shown before the boot so that the first scene is built for the size
    // the window really got (full screen, a window manager's choice).
    window->show();
    SDL_PumpEvents();

    SdlMessageDialogs dialogs(window->window());
    boot.hostOverrides = desktopHostMethods(dialogs);
    const engine::Size pixels = window->pixels();
    boot.screenWidth = static_cast<int>(pixels.width);
    boot.screenHeight = static_cast<int>(pixels.height);
    BootFailure failure;
    if (!bootGame(boot, &failure)) {
      // A failure that only the log explains shows the log's last lines.
      if (failure.kind == BootFailure::Kind::Logged) gameLog.showLastLines();
      const int status = noticeBootFailure(failure, dialogs);
      shutdownGame();
      window.reset();
      SDL_Quit();
      return status;
    }
    // The game holds its data folder now: its log may go there.
    gameLog.startFile();
    engine::log("desktop: window %dx%d pixels, renderer %s%s", boot.screenWidth, boot.screenHeight,
                window->rendererName().c_str(), window->hasVsync() ? " with vsync" : "");

    {
      // The window's renderer lives as long as the game's pictures: each is
      // held once, in SDL or the graphics driver, not in the engine too.
      engine::SdlRenderer::Options drawing;
      drawing.releasesPixels = true;
      engine::SdlRenderer renderer(window->renderer(), drawing);
      DirectorInput target(*window);
      DesktopInput input(target, [](engine::Vec2 pixel) {
        engine::View* view = engine::Director::instance().getView();
        return view ? view->convertPixelToDesign(pixel) : pixel;
      });
      syncView(*window, input);
      DesktopGamepads gamepads(target);
      DesktopLifecycle lifecycle(gameLifecycleHooks([&input] { input.cancelAll(); }));

      engine::Director& director = engine::Director::instance();
      const double start = FramePacer::now();
      double last = start;
      while (!director.hasEnded()) {
        const double frameStart = FramePacer::now();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
          if (event.type == SDL_QUIT) {
            director.end();
          } else if (event.type == SDL_WINDOWEVENT &&
                     event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            syncView(*window, input);
          }
          if (!lifecycle.handle(event) && !gamepads.handle(event)) input.handle(event);
        }
        if (options_.quitAfterSeconds && frameStart - start >= *options_.quitAfterSeconds) {
          engine::log("desktop: quitting after %g s", *options_.quitAfterSeconds);
          director.end();
        }
        if (director.hasEnded()) break;
        if (lifecycle.inBackground() || director.isAnimationStopped()) {
          SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
          last = FramePacer::now();  // time away is not played back
          continue;
        }
        director.advance(frameStart - last);
        engine::FocusNavigator::shared().follow();
        last = frameStart;
        director.draw(renderer);
        FramePacer::waitForNextFrame(frameStart, director.getAnimationInterval());
      }
      // Leaving the loop ends the renderer's textures while SDL still runs.
    }
    shutdownGame();
  }
  SDL_Quit();
  return 0;
}

}  // namespace app
