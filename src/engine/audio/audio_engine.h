// Audio engine on SDL2_mixer: one looping background track at a time and
// fire-and-forget effects. Every call is safe from any thread (the host's
// sound-control call arrives on its own thread, even while the frame loop is
// stopped). Files are read through FileLoader::getData. A machine with no
// sound device runs silent with one log line.
#pragma once

#include <functional>
#include <string>

namespace engine {

class AudioEngine {
 public:
  /// The running engine's instance (aborts when none runs).
  static AudioEngine& shared();
  /// Runs `use` with the running engine's instance and returns true, or
  /// returns false without running it when none runs. For threads other than
  /// the main one: the instance cannot go while `use` runs, because the
  /// engine's owner waits for it in setRunning before destroying the
  /// instance. `use` must not start or stop an engine.
  static bool withRunning(const std::function<void(AudioEngine&)>& use);
  /// The owner's side: makes `audio` the running instance (null: none) once
  /// every withRunning call in progress has returned.
  static void setRunning(AudioEngine* audio);

  AudioEngine();
  /// Closes the device when it was open.
  ~AudioEngine();
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  /// Opens the device on first use; false when the game must run silent.
  bool ensureOpen();
  /// Closes the device (slow: keep out of per-test set-up and tear-down).
  void shutdown();

  void playBackgroundMusic(const std::string& path, bool loop);
  /// Stops the music; the track's data stays loaded.
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  /// Continues from where the music paused.
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  /// The path of the loaded track ("" when none).
  std::string backgroundMusicPath() const;

  /// Plays a file once (or looping); returns an id, 0 when nothing plays.
  /// `pan` -1 (left) to 1 (right), `gain` 0 to 1. `pitch` is taken but not
  /// applied: SDL_mixer has no pitch control, and the game only asks for 1.
  unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();

  /// Headless, virtual time runs thousands of times faster than the sound
  /// device, so the device's own idea of a free channel depends on the
  /// machine's speed. With a clock set, an effect holds its channel for its
  /// length in that clock's seconds (paused time not counted, a looping one
  /// until stopped) and only then is the channel free again: which effects
  /// play follows the clock alone. `now` is called under the engine's lock
  /// from any thread that calls in. Empty: the device decides, as on the
  /// desktop. Setting it frees every channel's reckoning.
  void setEffectClock(std::function<double()> now);

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace engine
