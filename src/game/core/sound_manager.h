// The one gate in front of the audio engine: background music plays only
// while the game state's music switch is on, effects only while its sound
// switch is on. The switches are read at every call, through
// GameData::sharedGameData(), which creates the state on first use: only
// the host's sound-control call may reach here from another thread, and it
// does so only once the state exists.
#pragma once

#include <string>

#include "engine/base/ref.h"

class SoundManager : public engine::Ref {
 public:
  /// Longest effect path accepted, in characters (shorter than 100).
  static constexpr size_t kMaxEffectPathLength = 99;

  /// The one instance, created on the first call; safe from any thread.
  static SoundManager* sharedSoundManager();

  /// Plays `path` looping when the music switch is on.
  void playBackgroundMusic(const std::string& path);
  /// Stops the music (its data stays loaded), whatever the switch says.
  void stopBackgroundMusic();
  /// Pauses the music, then stops every playing effect.
  void pauseBackgroundMusic();
  /// When the music switch is on: resumes the effects, then the music.
  void resumeBackgroundMusic();
  /// Plays `path` once (pitch 1, pan 0, gain 1) when the sound switch is on.
  /// A path of 100 characters or more is refused with a log line.
  void playEffectSound(const std::string& path);
  void stopAllEffectSound();

  ~SoundManager() override;

 private:
  SoundManager() = default;
};
