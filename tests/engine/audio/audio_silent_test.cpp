#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_test_folder.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/trace_recorder.h"

namespace engine {
namespace {

// SDL opens no driver for an unknown name and does not fall back to a silent
// one: this is what a machine without a sound device looks like.
class SilentAudio : public testing::Test {
 protected:
  SilentAudio() {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine::shared().shutdown();  // forget an earlier case's attempt
  }
  ~SilentAudio() override { AudioEngine::shared().shutdown(); }

  testing_support::AudioTestFolder files_;
};

TEST_F(SilentAudio, RunsEveryCallWithoutSoundAndSaysSoOnce) {
  AudioEngine& audio = AudioEngine::shared();
  EXPECT_FALSE(audio.ensureOpen());
  audio.playBackgroundMusic(files_.path("tone.wav"), true);
  audio.pauseBackgroundMusic();
  audio.resumeBackgroundMusic();
  EXPECT_EQ(audio.playEffect(files_.path("tone.wav"), false, 1, 0, 1), 0u);
  audio.pauseAllEffects();
  audio.resumeAllEffects();
  audio.stopAllEffects();
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.backgroundMusicPath(), "");
  ASSERT_EQ(files_.logLines().size(), 1u);
  EXPECT_TRUE(files_.logged("running silent"));
}

TEST_F(SilentAudio, StillTracesTheCalls) {
  TraceRecorder trace;
  AudioEngine::shared().playBackgroundMusic("snd/bg.mp3", true);
  AudioEngine::shared().pauseBackgroundMusic();
  const auto events = trace.eventsOf("audio");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["op"], "playMusic");
  EXPECT_EQ(events[1]["op"], "pauseMusic");
}

}  // namespace
}  // namespace engine
