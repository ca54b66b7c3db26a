/*
 * Checks that requests for music and effects reach the audio engine only when the matching switch
 * in GameData lets them through, by reading back the events the engine traces. A test sets a
 * switch, clears the capture, makes its calls and compares the list, so an expectation covers just
 * what happened since the last clear. The second fixture builds on the first and adds a button
 * with scrambled pictures, to see that refreshMusicSts keeps switch, store, picture and music in
 * step. The audio engine, file loader and game data are shared objects, so teardown stops the
 * sound and takes out the read hook before the next test runs.
 */
#include "game/core/sound_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/res/file_loader.h"
#include "engine/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/core/core_test_env.h"
#include "game/core/game_data.h"
#include "game/core/native_exports.h"
#include "game/core/scrambled_assets.h"
#include "game/core/test_sounds.h"
#include "game/core/tiny_png.h"

namespace {

class SoundManagerTest : public CoreTestEnv {
 protected:
  void SetUp() override {
    CoreTestEnv::SetUp();
    engine::AudioEngine::shared().ensureOpen();
    // The files hold WAV bytes under the .mp3 names that the tests ask for.
    for (const char* name : {"snd/bg.mp3", "snd/bg1.mp3", "snd/right.mp3"})
      writeAsset(name, silentWav());
    data_ = GameData::sharedGameData();
    // Whatever opening the engine and creating the game data traced is dropped here, so the tests
    // can count events from zero.
    clearCaptured();
  }
  void TearDown() override {
    // The engine is shared, so a track or effect still running would carry over into the next
    // test.
    engine::AudioEngine::shared().stopAllEffects();
    engine::AudioEngine::shared().stopBackgroundMusic();
    CoreTestEnv::TearDown();
  }
  // The audio engine's calls, as "op" or "op path".
  std::vector<std::string> audioCalls() const {
    // Fields other than the operation and the path are left out, so a test that cares about
    // looping has to read the events itself.
    std::vector<std::string> calls;
    for (const auto& event : eventsOf("audio")) {
      std::string call = event.value("op", "");
      if (event.contains("path")) call += " " + event.value("path", "");
      calls.push_back(call);
    }
    return calls;
  }
  SoundManager& sound() { return *SoundManager::sharedSoundManager(); }
  GameData* data_ = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(SoundManagerTest, SharedSoundManagerIsOneInstance) {
  EXPECT_EQ(SoundManager::sharedSoundManager(), SoundManager::sharedSoundManager());
}

TEST_F(SoundManagerTest, MusicPlaysLoopingOnlyWhileTheMusicSwitchIsOn) {
  sound().playBackgroundMusic("snd/bg.mp3");
  const auto events = eventsOf("audio");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].value("op", ""), "playMusic");
  EXPECT_EQ(events[0].value("path", ""), "snd/bg.mp3");
  // The fallback given to value() is the opposite of what is expected, so an event without a
  // "loop" field fails instead of passing by default.
  EXPECT_EQ(events[0].value("loop", false), true);

  // The first track is stopped by hand before the switch goes off, so the closing check that
  // nothing plays speaks for the two refused calls alone.
  sound().stopBackgroundMusic();
  data_->setBackGroundMusic(false);
  clearCaptured();
  sound().playBackgroundMusic("snd/bg.mp3");
  // Resuming is gated by the switch as well as playing; otherwise a host that comes back to the
  // front could start music the player has turned off.
  sound().resumeBackgroundMusic();
  EXPECT_EQ(audioCalls(), Calls{});
  EXPECT_FALSE(engine::AudioEngine::shared().isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, EffectsPlayOnceOnlyWhileTheSoundSwitchIsOn) {
  sound().playEffectSound("snd/right.mp3");
  const auto events = eventsOf("audio");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].value("op", ""), "playEffect");
  EXPECT_EQ(events[0].value("path", ""), "snd/right.mp3");
  EXPECT_EQ(events[0].value("loop", true), false);

  data_->setSound(false);
  clearCaptured();
  sound().playEffectSound("snd/right.mp3");
  EXPECT_EQ(audioCalls(), Calls{});
  // The sound switch does not gate music.
  sound().playBackgroundMusic("snd/bg.mp3");
  EXPECT_EQ(audioCalls(), Calls{"playMusic snd/bg.mp3"});
}

TEST_F(SoundManagerTest, StopAndPauseIgnoreTheSwitches) {
  data_->setBackGroundMusic(false);
  data_->setSound(false);
  sound().stopBackgroundMusic();
  sound().pauseBackgroundMusic();
  sound().stopAllEffectSound();
  // The four entries come from three calls: pausing the music gives "pauseMusic" and also a
  // "stopEffects" of its own, and the last "stopEffects" belongs to stopAllEffectSound.
  EXPECT_EQ(audioCalls(), (Calls{"stopMusic", "pauseMusic", "stopEffects", "stopEffects"}));
}

TEST_F(SoundManagerTest, PauseThenResumeContinuesTheSameTrackWithoutReplayingEffects) {
  sound().playBackgroundMusic("snd/bg.mp3");
  sound().playEffectSound("snd/right.mp3");
  clearCaptured();
  sound().pauseBackgroundMusic();
  sound().resumeBackgroundMusic();
  // Pausing stops the effects outright, and although resuming sends "resumeEffects" ahead of
  // "resumeMusic", no "playEffect" follows, so the effect is not started a second time.
  EXPECT_EQ(audioCalls(), (Calls{"pauseMusic", "stopEffects", "resumeEffects", "resumeMusic"}));
  EXPECT_EQ(engine::AudioEngine::shared().backgroundMusicPath(), "snd/bg.mp3");
  EXPECT_TRUE(engine::AudioEngine::shared().isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, EffectPathsOfAHundredCharactersOrMoreAreRefused) {
  struct Case {
    size_t length;
    bool plays;
  };
  // 99 and 100 sit on either side of the limit, and 400 shows that a path far beyond it is refused
  // in the same way.
  for (const Case& c : {Case{99, true}, Case{100, false}, Case{400, false}}) {
    // "snd/" and ".mp3" take 8 characters, so a length of 99 leaves 91 for the letters between
    // them.
    const std::string path = "snd/" + std::string(c.length - 8, 'e') + ".mp3";
    ASSERT_EQ(path.size(), c.length);
    // Common file systems refuse a file name of more than 255 bytes, so the 400 case writes a file
    // called "unused" instead. That case must be refused on length alone and needs no file of its
    // own.
    writeAsset(path.size() < 255 ? path : "unused", silentWav());
    clearCaptured();
    sound().playEffectSound(path);
    EXPECT_EQ(eventsOf("audio").size(), c.plays ? 1u : 0u) << c.length;
    // The line is checked both ways: it must be there when the path is refused and absent when the
    // effect plays. The length is part of the text, so one case cannot match the line of another.
    EXPECT_EQ(logged("SoundManager::playEffectSound refused a path of " + std::to_string(c.length) +
                     " characters"),
              !c.plays)
        << c.length;
  }
}

TEST_F(SoundManagerTest, HostSoundControlPausesOnZeroAndResumesOnAnyOtherValue) {
  struct Case {
    int value;
    bool musicOn;
    Calls calls;
  };
  // The switch matters only on the resuming side: 0 pauses with the music on or off, while 1 with
  // the music off leads to no audio call. The -1 and 7 rows show that the test is for zero, not
  // for a sign or for exactly 1.
  const Case cases[] = {
      {0, true, {"pauseMusic", "stopEffects"}},     {0, false, {"pauseMusic", "stopEffects"}},
      {1, true, {"resumeEffects", "resumeMusic"}},  {7, true, {"resumeEffects", "resumeMusic"}},
      {-1, true, {"resumeEffects", "resumeMusic"}}, {1, false, {}},
  };
  for (const Case& c : cases) {
    data_->setBackGroundMusic(c.musicOn);
    clearCaptured();
    // The exported function is called directly with null for its first two arguments, so this path
    // has to work without a Java environment or object.
    Java_com_plendorix_tindrovel_TindroActivity_ControlSound(nullptr, nullptr, c.value);
    EXPECT_EQ(audioCalls(), c.calls) << c.value << " " << c.musicOn;
    EXPECT_TRUE(logged("GameData::ControlSound  " + std::to_string(c.value))) << c.value;
  }
}

class MusicButtonTest : public SoundManagerTest {
 protected:
  void SetUp() override {
    SoundManagerTest::SetUp();
    // The hook and both scrambled pictures have to be in place before the button is created,
    // because the button is made from one of those files.
    installScrambledAssetLoading();
    writeAsset("comm/musicOn.qerva", scrambledPng());
    writeAsset("comm/musicOff.qerva", scrambledPng());
    button_ = engine::Button::create("comm/musicOn.qerva");
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use button_
    // without checking it again.
    ASSERT_TRUE(button_);
    clearCaptured();
  }
  void TearDown() override {
    engine::FileLoader::shared().setReadHook(nullptr);
    SoundManagerTest::TearDown();
  }
  static std::string scrambledPng() {
    std::string bytes = kTinyPng;
    // Each byte is moved by the offset and cut back to eight bits, so a sum of 256 is stored as 0.
    // Going through unsigned char keeps bytes above 127 from counting as negative where char is
    // signed.
    for (char& c : bytes) c = static_cast<char>(static_cast<unsigned char>(c) + kScrambleOffset);
    return bytes;
  }
  // Counts the store events of all keys, not just those of the music switch.
  size_t storeWrites() const { return eventsOf("store").size(); }
  engine::RefPtr<engine::Button> button_;
};

TEST_F(MusicButtonTest, WithoutToggleTheButtonAndMusicFollowTheSwitch) {
  struct Case {
    bool musicOn;
    const char* picture;
    Calls calls;
  };
  const Case cases[] = {
      {true, "comm/musicOn.qerva", {"playMusic snd/bg1.mp3"}},
      {false, "comm/musicOff.qerva", {"stopMusic"}},
  };
  for (const Case& c : cases) {
    data_->setBackGroundMusic(c.musicOn);
    // The setter runs before the clear, so the store count below belongs to refreshMusicSts alone.
    clearCaptured();
    GameData::refreshMusicSts(false, button_.get(), "snd/bg1.mp3");
    EXPECT_EQ(data_->getBackGroundMusic(), c.musicOn);
    // With false as the first argument the switch is only read, so nothing may be written to the
    // store.
    EXPECT_EQ(storeWrites(), 0u);
    EXPECT_EQ(button_->normalPictureName(), c.picture);
    EXPECT_EQ(audioCalls(), c.calls);
  }
}

TEST_F(MusicButtonTest, ToggleFlipsTheSwitchFlushesAndFollowsTheNewValue) {
  GameData::refreshMusicSts(true, button_.get(), "snd/bg1.mp3");
  EXPECT_FALSE(data_->getBackGroundMusic());
  // The fallback is true while false is expected, so a key that was never written fails the check.
  // The second half of the test turns both around.
  EXPECT_FALSE(engine::SettingsStore::shared().getBool("backGroundMusic", true));
  // Twelve events for one flip, because the whole state is written rather than the one switch. A
  // change in what is stored changes this number.
  EXPECT_EQ(storeWrites(), 12u);
  EXPECT_EQ(button_->normalPictureName(), "comm/musicOff.qerva");
  EXPECT_EQ(audioCalls(), Calls{"stopMusic"});

  clearCaptured();
  GameData::refreshMusicSts(true, button_.get(), "snd/bg1.mp3");
  EXPECT_TRUE(engine::SettingsStore::shared().getBool("backGroundMusic", false));
  EXPECT_EQ(button_->normalPictureName(), "comm/musicOn.qerva");
  EXPECT_EQ(audioCalls(), Calls{"playMusic snd/bg1.mp3"});
}

}  // namespace
