// The common boot of the game, shared by every front end: the desktop game,
// the headless runner and the in-process test harness all start the game
// through bootGame(), so that each of them runs exactly the same start-up.
//
// Order of bootGame():
//   1. writable folder (created when missing) and asset-store root; the
//      folder's lock (one game per folder) and its settings store;
//   2. host methods registered on engine::HostBridge from the host file,
//      with the front end's own implementations where it gives them;
//   3. the wall clock: real time, or `clockEpoch` plus the director's
//      virtual time, so a scenario starts at a chosen moment;
//   4. the game library's native start hook (once per process: it creates
//      the single application object);
//   5. the render view "Korvadel" at the screen size in pixels, installed on
//      the director before launch, as the platform's start-up glue does;
//   6. the application's context-attributes hook, then its launch hook, which
//      sets the design resolution and runs the first scene.
// shutdownGame() undoes all of it, so that a test process can boot again.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/host_file.h"
#include "engine/host/host_bridge.h"

namespace app {

/// A front end's own implementation of host methods, by method name (for
/// example the desktop's "backButtonClicked" dialog). Methods not listed here
/// but present in the host file get the default fake: a void one only records
/// the call (the bridge traces it), an int one returns the host file's answer.
using HostOverrides = std::map<std::string, engine::HostFunction>;

struct BootOptions {
  /// Writable folder (settings store, icon cache); required.
  std::string dataDir;
  /// The data folder that holds the profiles when `dataDir` is a child's
  /// profile folder under it, and that profile's name; both empty when
  /// `dataDir` is the data folder itself.
  std::string profileRoot;
  std::string profile;
  /// Asset-store root; empty: builtinResourcesDir().
  std::string resourcesDir;
  /// Size of the render surface in pixels.
  int screenWidth = 960;
  int screenHeight = 540;
  HostFile host;
  HostOverrides hostOverrides;
  /// Seconds since 1970 UTC at boot; the wall clock then runs with the
  /// director's virtual time. Empty: real time.
  std::optional<std::int64_t> clockEpoch;
  /// SDL audio driver to ask for ("dummy" for headless runs); empty: SDL's choice.
  /// Only takes effect before the audio device first opens in this process.
  std::string audioDriver;
  /// Effects hold their channels in the director's virtual time rather than
  /// the sound device's (engine::AudioEngine::setEffectClock): headless, so
  /// that which effects play does not depend on the machine's speed.
  bool effectsOnVirtualClock = false;
};

/// Why a boot failed, for the failures that the player must be told of in
/// one message (the front end shows it; the boot does not log it).
struct BootFailure {
  enum class Kind {
    /// Said in the log (no data folder, no resources, a failed launch).
    Logged,
    /// The settings store cannot be opened: nothing could be kept.
    StoreUnavailable,
    /// Another game holds the data folder.
    FolderInUse,
    /// The asset folder holds no asset pack (empty, or without the first
    /// screen's layout): the game would start on a black screen.
    NoAssetPack,
  };
  Kind kind = Kind::Logged;
  std::string message;
};

/// Boots the game as described above. Returns false when the game could not
/// start; `failure`, when given, then says why.
bool bootGame(const BootOptions& options, BootFailure* failure = nullptr);

/// What keeps `root` from being an asset pack the game can start from (an
/// empty folder, the first screen's layout missing), or "" when nothing does.
/// Called by bootGame once the asset root is set, so search paths count.
std::string assetPackProblem(const std::string& root);

enum class ShutdownMode {
  /// The process is about to end: the game state is left as the running game
  /// leaves it (it is written only by its own Doflush calls).
  Exit,
  /// Another boot follows in this process (the test harness): the game state
  /// is released too, so the next boot loads it afresh from its own store.
  NextBoot,
};

/// Ends the engine: its scenes end, then the engine object is destroyed
/// (HTTP workers joined, settings store closed, caches emptied, host methods
/// unregistered) and a fresh one starts for a next boot; the wall clock is
/// real again. Safe to call when bootGame() failed or was never called.
void shutdownGame(ShutdownMode mode = ShutdownMode::Exit);

/// The registration of step 2 alone (used by bootGame and by tests).
void registerHostMethods(const HostFile& host, const HostOverrides& overrides = {});

/// The asset pack the game ships with: ../share/tindrovel/resources next to
/// an installed executable when it exists, else the source tree's resources/
/// compiled into the build.
std::string builtinResourcesDir();

/// Folder of the running executable ("" when unknown).
std::string executableDir();

}  // namespace app
