#include "game/core/native_exports.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "game/core/game_data.h"
#include "game/core/sound_manager.h"
#include "game/core/tindro_application.h"

void tindrovel_native_start(engine::HostEnv* /*env*/) {
  engine::logTagged("main", "tindrovel_native_start: creating the application");
  if (engine::Application::instance() != nullptr) return;
  // Owned by the process: the engine registers it as its single instance
  // and it lives until the process ends.
  new TindroApplication();
}

void Java_com_plendorix_tindrovel_TindroActivity_ControlSound(engine::HostEnv* /*env*/,
                                                              engine::HostObject /*caller*/,
                                                              engine::HostInt on) {
  engine::log("GameData::ControlSound  %i", static_cast<int>(on));
  // The engine may be shutting down on the main thread: the call then finds
  // no audio engine and is dropped instead of reaching one being destroyed.
  const bool reached = engine::AudioEngine::withRunning([on](engine::AudioEngine&) {
    SoundManager* sound = SoundManager::sharedSoundManager();
    if (on == 0) {
      sound->pauseBackgroundMusic();
      return;
    }
    // Building the state here would load the store off the main thread; before
    // it exists nothing has started music, so there is nothing to resume.
    if (GameData::existingGameData() == nullptr) {
      engine::log("GameData::ControlSound: no game state yet, nothing to resume");
      return;
    }
    sound->resumeBackgroundMusic();
  });
  if (!reached) engine::log("GameData::ControlSound: the engine is not running, call dropped");
}
