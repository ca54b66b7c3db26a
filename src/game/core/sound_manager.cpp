/*
 * Passes sound requests on to the shared audio engine after asking the game state's switches.
 * Starting or resuming sound depends on a switch, while stopping and pausing do not, so sound can
 * be silenced at any time.
 */
#include "game/core/sound_manager.h"

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "game/core/game_data.h"

namespace {

engine::AudioEngine& audio() {
  return engine::AudioEngine::shared();
}

}  // namespace

SoundManager* SoundManager::sharedSoundManager() {
  // Never released: the manager lives until the process ends. A function
  // static makes the first call safe from the host's thread as well.
  static SoundManager* const instance = [] {
    auto* manager = new SoundManager();
    manager->retain();
    return manager;
  }();
  return instance;
}

SoundManager::~SoundManager() = default;

void SoundManager::playBackgroundMusic(const std::string& path) {
  if (!GameData::sharedGameData()->getBackGroundMusic()) return;
  audio().playBackgroundMusic(path, true);
}

void SoundManager::stopBackgroundMusic() {
  audio().stopBackgroundMusic();
}

// Reads no game state, which lets the host's call pause the music even before that state exists.
void SoundManager::pauseBackgroundMusic() {
  audio().pauseBackgroundMusic();
  audio().stopAllEffects();
}

void SoundManager::resumeBackgroundMusic() {
  // The switch is read again here, so music turned off during a pause stays silent.
  if (!GameData::sharedGameData()->getBackGroundMusic()) return;
  audio().resumeAllEffects();
  audio().resumeBackgroundMusic();
}

void SoundManager::playEffectSound(const std::string& path) {
  // Checked before the switch, so an overlong path is logged even with sound off; 99 characters
  // pass, 100 do not.
  if (path.size() > kMaxEffectPathLength) {
    engine::log("SoundManager::playEffectSound refused a path of %zu characters", path.size());
    return;
  }
  if (!GameData::sharedGameData()->getSound()) return;
  audio().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopAllEffectSound() {
  audio().stopAllEffects();
}
