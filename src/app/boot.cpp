#include "app/boot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/data_folder_lock.h"
#include "app/shown_text.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/res/file_loader.h"
#include "engine/res/texture_cache.h"
#include "engine/runtime/engine.h"
#include "engine/scene/application.h"
#include "engine/scene/view.h"
#include "engine/store/settings_store.h"
#include "game/core/game_data.h"
#include "game/core/native_exports.h"
#include "game/core/profile_book.h"
#include "game/core/scrambled_assets.h"
#include "game/core/tindro_application.h"
#include "game/promotion/promotion_state.h"
#include "game/screens.h"

#ifndef TINDROVEL_SOURCE_RESOURCES
#define TINDROVEL_SOURCE_RESOURCES ""
#endif

namespace app {
namespace {

namespace fs = std::filesystem;

// Held from the boot to the shutdown.
DataFolderLock& folderLock() {
  static DataFolderLock lock;
  return lock;
}

bool fail(BootFailure* failure, BootFailure::Kind kind, std::string message) {
  if (failure) *failure = {kind, std::move(message)};
  return false;
}

// The folder's lock, then its store. A folder that cannot hold the lock file
// (read-only) is reported through the store, which fails there too.
// `folder` is a copy: the writable path it comes from may be cleared here.
bool openDataFolder(std::string folder, BootFailure* failure) {
  const DataFolderLock::State lock = folderLock().acquire(folder);
  if (lock == DataFolderLock::State::InUse) {
    // Nothing of this process may write into the other game's folder.
    engine::FileLoader::shared().setWritablePath({});
    return fail(failure, BootFailure::Kind::FolderInUse,
                "the game is already running with the data folder " + folder);
  }
  // The engine's store is given its file here; nothing opens it behind the
  // boot's back.
  engine::SettingsStore& store = engine::SettingsStore::shared();
  const std::string file = folder + "/settings.sqlite";
  if (!store.isOpen() || store.path() != file) {
    store.close();
    if (!store.open(file)) {
      return fail(failure, BootFailure::Kind::StoreUnavailable,
                  "cannot open the settings store " + file + ": " + store.openProblem());
    }
  }
  if (lock == DataFolderLock::State::Failed) {
    store.close();
    return fail(failure, BootFailure::Kind::StoreUnavailable,
                "cannot lock the data folder " + folder + ": " + folderLock().problem());
  }
  return true;
}

// The running game moves to another child's folder: the new folder's lock
// first (another game may play that child), then the game state of the
// child left is stored in its own store, and the new store is opened.
bool switchDataFolder(const std::string& folder, std::string* error) {
  auto say = [error](std::string text) {
    if (error) *error = std::move(text);
    return false;
  };
  DataFolderLock next;
  const DataFolderLock::State state = next.acquire(folder);
  if (state == DataFolderLock::State::InUse) return say("another game plays this profile");
  if (state == DataFolderLock::State::Failed)
    return say("cannot lock " + folder + ": " + next.problem());
  engine::SettingsStore& store = engine::SettingsStore::shared();
  const std::string previous = engine::FileLoader::shared().writablePath();
  // Releasing the state flushes it, into the store it came from.
  GameData::purge();
  store.close();
  engine::FileLoader::shared().setWritablePath(folder);
  if (!store.open(folder + "/settings.sqlite")) {
    const std::string problem = store.openProblem();
    engine::FileLoader::shared().setWritablePath(previous);
    store.open(previous + "/settings.sqlite");
    return say("cannot open the settings store of " + folder + ": " + problem);
  }
  folderLock().swap(next);
  engine::log("boot: now playing in %s", folder.c_str());
  return true;
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

engine::HostFunction defaultFake(const HostMethodInfo& method, const HostFile& host) {
  if (!method.returnsInt) {
    // The bridge records the call in the trace; nothing else happens.
    return [](const std::vector<engine::HostValue>&) { return engine::HostValue{}; };
  }
  const int answer = host.answer(method.name);
  return [answer](const std::vector<engine::HostValue>&) { return engine::HostValue{answer}; };
}

void installWallClock(const std::optional<std::int64_t>& epoch) {
  if (!epoch) {
    engine::setWallClockSource({});
    return;
  }
  const std::int64_t start = *epoch;
  engine::setWallClockSource([start] {
    // Asked for while the engine shuts down too: its director may be gone.
    const engine::Director* director = engine::Director::current();
    return start + static_cast<std::int64_t>(director ? director->totalTime() : 0.0);
  });
}

}  // namespace

void registerHostMethods(const HostFile& host, const HostOverrides& overrides) {
  engine::HostBridge& bridge = engine::HostBridge::shared();
  bridge.unregisterAll();
  for (const auto& method : kHostMethods) {
    if (host.isMissing(method.name)) continue;
    auto own = overrides.find(method.name);
    bridge.registerMethod(method.classPath, method.name, method.signature,
                          own != overrides.end() ? own->second : defaultFake(method, host));
  }
}

std::string executableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path().string();
}

std::string builtinResourcesDir() {
  const std::string exeDir = executableDir();
  if (!exeDir.empty()) {
    const fs::path installed = fs::path(exeDir) / ".." / "share" / "tindrovel" / "resources";
    if (isDirectory(installed.string())) return fs::weakly_canonical(installed).string();
  }
  return TINDROVEL_SOURCE_RESOURCES;
}

std::string assetPackProblem(const std::string& root) {
  std::error_code ec;
  if (fs::is_empty(root, ec) && !ec) {
    return "the asset folder " + shownPath(root) + " is empty: it holds no asset pack";
  }
  // The first screen is built from this layout; without it the game would
  // start on a black screen.
  const char* layout = firstScreenLayoutFile();
  if (!engine::FileLoader::shared().isFileExist(layout)) {
    return "the asset folder " + shownPath(root) + " holds no asset pack: " + layout +
           " (the first screen's layout) is missing";
  }
  return {};
}

bool bootGame(const BootOptions& options, BootFailure* failure) {
  if (!options.audioDriver.empty()) {
    // An explicit SDL_AUDIODRIVER from the environment wins.
    setenv("SDL_AUDIODRIVER", options.audioDriver.c_str(), /*overwrite=*/0);
  }

  engine::Engine& services = engine::Engine::start();
  if (options.effectsOnVirtualClock) {
    // The audio engine goes before the director, so the reference outlives it.
    services.audio().setEffectClock(
        [&director = services.director()] { return director.totalTime(); });
  }
  engine::FileLoader& files = services.files();
  if (options.dataDir.empty()) {
    engine::log("boot: no writable folder given");
    return false;
  }
  files.setWritablePath(options.dataDir);
  if (!isDirectory(options.dataDir)) {
    engine::log("boot: cannot create the writable folder %s", options.dataDir.c_str());
    return false;
  }
  const std::string resources =
      options.resourcesDir.empty() ? builtinResourcesDir() : options.resourcesDir;
  if (!isDirectory(resources)) {
    engine::log("boot: no asset folder at %s", resources.c_str());
    return false;
  }
  files.setAssetRoot(resources);
  if (const std::string problem = assetPackProblem(resources); !problem.empty()) {
    // Without a front end to say it (the test harness) the log says it.
    if (!failure) engine::log("boot: %s", problem.c_str());
    return fail(failure, BootFailure::Kind::NoAssetPack, problem);
  }
  // The first screen's pictures are read and decoded on other cores from
  // here on, while the store opens and the game launches; the read hook
  // goes first, for the decoding takes the file loader as it is now.
  installScrambledAssetLoading();
  engine::TextureCache::shared().decodeAhead(firstScreenPictures());
  if (!openDataFolder(files.writablePath(), failure)) return false;
  ProfileBook::shared().setUp(options.profileRoot.empty() ? options.dataDir : options.profileRoot,
                              options.profile);
  ProfileBook::shared().setSwitcher(switchDataFolder);

  registerHostMethods(options.host, options.hostOverrides);
  installWallClock(options.clockEpoch);

  // The start hook creates the one application object of the process; a
  // second boot in the same process (the test harness) reuses it.
  if (!engine::Application::instance()) tindrovel_native_start(nullptr);
  engine::Application* application = engine::Application::instance();
  if (!application) {
    engine::log("boot: the native start hook created no application");
    return false;
  }

  // The platform glue creates the render view before the launch hook, at
  // the size of the screen; the launch hook then sets its design resolution.
  services.director().setView(engine::View::create(
      TindroApplication::kViewName, engine::Size(static_cast<float>(options.screenWidth),
                                                 static_cast<float>(options.screenHeight))));

  // The context-attributes hook, then the launch hook.
  if (!application->launch()) {
    engine::log("boot: the launch hook failed");
    return false;
  }
  return true;
}

void shutdownGame(ShutdownMode mode) {
  if (engine::Engine* running = engine::Engine::running()) {
    // The scenes end first; the game state flushes itself when released, so
    // it writes into the store it came from before the engine closes it.
    running->director().reset();
    if (mode == ShutdownMode::NextBoot) {
      GameData::purge();
      // The host's answers and the promotion list live for one process.
      resetPromotionState();
    }
    engine::Engine::stop();
  }
  // The store is closed: another game may have the folder now.
  folderLock().release();
  ProfileBook::shared().setSwitcher({});
  // Every service as new, for a next boot in this process.
  engine::Engine::start();
  engine::setWallClockSource({});
}

}  // namespace app
