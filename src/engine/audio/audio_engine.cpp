#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <shared_mutex>

#include "engine/base/current_instance.h"
#include "engine/base/json_safe.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/res/file_loader.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kBufferSamples = 1024;
constexpr int kEffectChannels = 16;

void traceAudio(const char* op) {
  if (traceEnabled()) traceEvent({{"ev", "audio"}, {"op", op}});
}

void traceAudio(const char* op, const std::string& path, bool loop) {
  if (!traceEnabled()) return;
  traceEvent({{"ev", "audio"}, {"op", op}, {"path", toJsonSafe(path)}, {"loop", loop}});
}

Uint8 panToVolume(float pan, bool leftSide) {
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const float side = leftSide ? 1.0f - std::max(p, 0.0f) : 1.0f + std::min(p, 0.0f);
  return static_cast<Uint8>(side * 255.0f);
}

}  // namespace

// Every member is guarded by `mutex`. SDL_mixer calls nothing of ours back
// (no hooks are installed), so holding the lock around mixer calls cannot
// deadlock with its audio thread.
struct AudioEngine::Impl {
  enum class Device { kClosed, kOpen, kSilent };

  mutable std::mutex mutex;
  Device device = Device::kClosed;
  std::string musicPath;
  Data musicBytes;  // read by the mixer for as long as `music` lives
  Mix_Music* music = nullptr;
  std::map<std::string, Mix_Chunk*> effects;  // decoded once, kept until shutdown

  // The channels' reckoning on `effectClock`, used only while it is set.
  struct ChannelTime {
    double endsAt = 0.0;       // clock seconds; infinity while looping
    double pausedLeft = -1.0;  // seconds still to play while paused, else negative
  };
  std::function<double()> effectClock;
  std::array<ChannelTime, kEffectChannels> channelTimes{};

  bool openLocked();
  void closeLocked();
  bool loadMusicLocked(const std::string& path);
  Mix_Chunk* effectLocked(const std::string& path);
  int freeChannelLocked() const;
  void occupyChannelLocked(int channel, const Mix_Chunk& chunk, bool loop);
  void pauseChannelTimesLocked();
  void resumeChannelTimesLocked();
  double lengthSecondsLocked(const Mix_Chunk& chunk) const;
};

bool AudioEngine::Impl::openLocked() {
  if (device != Device::kClosed) return device == Device::kOpen;
  // SDL does not fall back to a silent driver by itself: without a device
  // the game runs silent, and says so once.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("AudioEngine: no sound device (%s); running silent", SDL_GetError());
    device = Device::kSilent;
    return false;
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
    log("AudioEngine: no MP3 decoder (%s)", Mix_GetError());
  }
  if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kBufferSamples) != 0) {
    log("AudioEngine: cannot open the sound device (%s); running silent", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device = Device::kSilent;
    return false;
  }
  Mix_AllocateChannels(kEffectChannels);
  device = Device::kOpen;
  return true;
}

void AudioEngine::Impl::closeLocked() {
  if (device == Device::kOpen) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music) Mix_FreeMusic(music);
    for (auto& [path, chunk] : effects) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  music = nullptr;
  musicBytes = Data();
  musicPath.clear();
  effects.clear();
  channelTimes = {};
  device = Device::kClosed;
}

bool AudioEngine::Impl::loadMusicLocked(const std::string& path) {
  Data bytes = FileLoader::shared().getData(path);
  if (bytes.empty()) {
    log("AudioEngine: cannot read music %s", path.c_str());
    return false;
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Music* loaded = stream ? Mix_LoadMUS_RW(stream, 1) : nullptr;
  if (!loaded) {
    log("AudioEngine: cannot decode music %s (%s)", path.c_str(), Mix_GetError());
    return false;
  }
  // The old track goes only once the new one is ready: a bad file keeps
  // whatever was loaded before.
  if (music) Mix_FreeMusic(music);
  music = loaded;
  musicBytes = std::move(bytes);
  musicPath = path;
  return true;
}

Mix_Chunk* AudioEngine::Impl::effectLocked(const std::string& path) {
  if (const auto it = effects.find(path); it != effects.end()) return it->second;
  const Data bytes = FileLoader::shared().getData(path);
  if (bytes.empty()) {
    log("AudioEngine: cannot read effect %s", path.c_str());
    return nullptr;
  }
  // The chunk holds its own decoded copy, so `bytes` may go.
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (!chunk) {
    log("AudioEngine: cannot decode effect %s (%s)", path.c_str(), Mix_GetError());
    return nullptr;
  }
  effects.emplace(path, chunk);
  return chunk;
}

int AudioEngine::Impl::freeChannelLocked() const {
  if (!effectClock) return Mix_GroupAvailable(-1);
  const double now = effectClock();
  for (int channel = 0; channel < kEffectChannels; ++channel) {
    const ChannelTime& time = channelTimes[static_cast<size_t>(channel)];
    if (time.pausedLeft < 0.0 && time.endsAt <= now) return channel;
  }
  return -1;
}

void AudioEngine::Impl::occupyChannelLocked(int channel, const Mix_Chunk& chunk, bool loop) {
  if (!effectClock) return;
  channelTimes[static_cast<size_t>(channel)] = ChannelTime{
      loop ? std::numeric_limits<double>::infinity() : effectClock() + lengthSecondsLocked(chunk),
      -1.0};
}

void AudioEngine::Impl::pauseChannelTimesLocked() {
  if (!effectClock) return;
  const double now = effectClock();
  // As the mixer does: only what plays now pauses.
  for (ChannelTime& time : channelTimes) {
    if (time.pausedLeft < 0.0 && time.endsAt > now) time.pausedLeft = time.endsAt - now;
  }
}

void AudioEngine::Impl::resumeChannelTimesLocked() {
  if (!effectClock) return;
  const double now = effectClock();
  for (ChannelTime& time : channelTimes) {
    if (time.pausedLeft < 0.0) continue;
    time.endsAt = now + time.pausedLeft;
    time.pausedLeft = -1.0;
  }
}

double AudioEngine::Impl::lengthSecondsLocked(const Mix_Chunk& chunk) const {
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) return 0.0;
  // The chunk is decoded to the device's format: its bytes are its frames.
  const double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
  return static_cast<double>(chunk.alen) / frameBytes / rate;
}

AudioEngine& AudioEngine::shared() {
  return CurrentInstance<AudioEngine>::require("AudioEngine::shared");
}

namespace {

// Held shared by foreign threads while they use the instance, exclusively
// by the owner while it changes which instance runs.
std::shared_mutex& runningGate() {
  static std::shared_mutex gate;
  return gate;
}

}  // namespace

bool AudioEngine::withRunning(const std::function<void(AudioEngine&)>& use) {
  std::shared_lock lock(runningGate());
  AudioEngine* audio = CurrentInstance<AudioEngine>::get();
  if (!audio) return false;
  use(*audio);
  return true;
}

void AudioEngine::setRunning(AudioEngine* audio) {
  std::unique_lock lock(runningGate());
  CurrentInstance<AudioEngine>::set(audio);
}

AudioEngine::AudioEngine() : impl_(new Impl) {}

AudioEngine::~AudioEngine() {
  // Stopped as a call would stop them, so that the trace shows the end.
  stopBackgroundMusic();
  stopAllEffects();
  shutdown();
  delete impl_;
}

bool AudioEngine::ensureOpen() {
  std::lock_guard lock(impl_->mutex);
  return impl_->openLocked();
}

void AudioEngine::shutdown() {
  std::lock_guard lock(impl_->mutex);
  impl_->closeLocked();
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  traceAudio("playMusic", path, loop);
  std::lock_guard lock(impl_->mutex);
  if (!impl_->openLocked()) return;
  if (!impl_->music || impl_->musicPath != path) {
    if (!impl_->loadMusicLocked(path)) return;
  }
  if (Mix_PlayMusic(impl_->music, loop ? -1 : 1) != 0) {
    log("AudioEngine: cannot play music %s (%s)", path.c_str(), Mix_GetError());
  }
}

void AudioEngine::stopBackgroundMusic() {
  traceAudio("stopMusic");
  std::lock_guard lock(impl_->mutex);
  if (impl_->device == Impl::Device::kOpen) Mix_HaltMusic();
}

void AudioEngine::pauseBackgroundMusic() {
  traceAudio("pauseMusic");
  std::lock_guard lock(impl_->mutex);
  if (impl_->device == Impl::Device::kOpen) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  traceAudio("resumeMusic");
  std::lock_guard lock(impl_->mutex);
  if (impl_->device == Impl::Device::kOpen) Mix_ResumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  std::lock_guard lock(impl_->mutex);
  if (impl_->device != Impl::Device::kOpen) return false;
  // SDL_mixer counts paused music as playing.
  return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

std::string AudioEngine::backgroundMusicPath() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->musicPath;
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
  // SDL_mixer has no pitch control; the game only ever asks for 1.0.
  (void)pitch;
  traceAudio("playEffect", path, loop);
  std::lock_guard lock(impl_->mutex);
  if (!impl_->openLocked()) return 0;
  Mix_Chunk* chunk = impl_->effectLocked(path);
  if (!chunk) return 0;
  const int channel = impl_->freeChannelLocked();
  if (channel < 0) {
    log("AudioEngine: every effect channel is busy, %s skipped", path.c_str());
    return 0;
  }
  // Volume and panning are set before the channel starts, so that the first
  // samples already have them. On the effect clock the device may still be
  // playing an effect that has ended there: starting the channel cuts it.
  Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  Mix_SetPanning(channel, panToVolume(pan, true), panToVolume(pan, false));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    log("AudioEngine: cannot play effect %s (%s)", path.c_str(), Mix_GetError());
    return 0;
  }
  impl_->occupyChannelLocked(channel, *chunk, loop);
  return static_cast<unsigned>(channel) + 1;
}

void AudioEngine::pauseAllEffects() {
  traceAudio("pauseEffects");
  std::lock_guard lock(impl_->mutex);
  if (impl_->device != Impl::Device::kOpen) return;
  Mix_Pause(-1);
  impl_->pauseChannelTimesLocked();
}

void AudioEngine::resumeAllEffects() {
  traceAudio("resumeEffects");
  std::lock_guard lock(impl_->mutex);
  if (impl_->device != Impl::Device::kOpen) return;
  Mix_Resume(-1);
  impl_->resumeChannelTimesLocked();
}

void AudioEngine::stopAllEffects() {
  traceAudio("stopEffects");
  std::lock_guard lock(impl_->mutex);
  impl_->channelTimes = {};
  if (impl_->device == Impl::Device::kOpen) Mix_HaltChannel(-1);
}

void AudioEngine::setEffectClock(std::function<double()> now) {
  std::lock_guard lock(impl_->mutex);
  impl_->effectClock = std::move(now);
  impl_->channelTimes = {};
}

}  // namespace engine
