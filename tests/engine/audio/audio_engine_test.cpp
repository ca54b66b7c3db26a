/*
 * Drives the shared audio engine through SDL_mixer with sound files made for the test. The engine
 * outlives the cases, so a case inherits the last loaded track and the decoded effects, while the
 * fixture stops music and effects after it. Cases about how long an effect lasts put in a clock
 * that they move by hand. The parameterized suites cover unusable files, effect settings and the
 * trace event of a call, and one case calls the engine from several threads.
 */
#include "engine/audio/audio_engine.h"

#include <SDL_mixer.h>
#include <SDL_thread.h>
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "audio_test_folder.h"
#include "engine/base/trace_recorder.h"
#include "engine/res/file_loader.h"
#include "support/case_name.h"

namespace engine {
namespace {

using testing_support::AudioTestFolder;
using testing_support::writeToneWav;

// The device opens once per test process and stays open: closing it blocks
// for a few buffer periods, so no test closes it.
class AudioEngineTest : public testing::Test {
 protected:
  AudioEngineTest() { EXPECT_TRUE(audio().ensureOpen()); }
  // The body runs before files_ is destroyed, so playback is stopped by the time the folder is
  // deleted.
  ~AudioEngineTest() override {
    audio().stopBackgroundMusic();
    audio().stopAllEffects();
  }

  static AudioEngine& audio() { return AudioEngine::shared(); }

  // Built before the constructor body runs, so its log capture is already on when ensureOpen is
  // called.
  AudioTestFolder files_;
};

TEST_F(AudioEngineTest, LoopsMusicThroughPauseAndResumeAndKeepsItLoadedWhenStopped) {
  audio().playBackgroundMusic(files_.path("tone.wav"), true);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_EQ(audio().backgroundMusicPath(), files_.path("tone.wav"));

  audio().pauseBackgroundMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  audio().resumeBackgroundMusic();
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());

  audio().stopBackgroundMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
  // Loaded and playing are separate states: the stop ends playback, but the track and its path
  // stay.
  EXPECT_EQ(audio().backgroundMusicPath(), files_.path("tone.wav"));
  audio().resumeBackgroundMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "resume continues a pause, not a stop";

  // The path is the one already loaded. Playing it after a stop must start it again, not be taken
  // as nothing to do.
  audio().playBackgroundMusic(files_.path("tone.wav"), true);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, PlayingAnotherTrackReplacesTheLoadedOne) {
  audio().playBackgroundMusic(files_.path("tone.wav"), true);
  audio().playBackgroundMusic(files_.path("other.wav"), true);
  EXPECT_EQ(audio().backgroundMusicPath(), files_.path("other.wav"));
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, ReadsSoundsThroughTheFileLoader) {
  // Effects stay decoded for the whole process: a name no earlier run of this
  // case has played makes sure the effect is read here.
  static int run = 0;
  const std::string effect = "effect-" + std::to_string(++run) + ".wav";
  writeToneWav(files_.path(effect), 100);
  FileLoader& loader = FileLoader::shared();
  // With the test folder as the root, both the bare name and the one with the assets/ prefix
  // resolve to files in it, as the full paths checked below show.
  loader.setAssetRoot(files_.dir().string());
  std::vector<std::string> read;
  loader.setReadHook(
      [&](const std::string& fullPath, std::uint8_t*, size_t) { read.push_back(fullPath); });
  audio().playBackgroundMusic(files_.path("tone.wav"), true);  // another track loaded first
  // Drops whatever loading tone.wav has read, so the count below covers just the two calls that
  // follow.
  read.clear();
  audio().playBackgroundMusic("other.wav", true);
  EXPECT_NE(audio().playEffect("assets/" + effect, false, 1.0f, 0.0f, 1.0f), 0u);
  // The hook refers to the local vector, so it has to go before the vector does, and before an
  // ASSERT that may leave the case early.
  loader.setReadHook(nullptr);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
  EXPECT_EQ(audio().backgroundMusicPath(), "other.wav");
  // Ends the case on a wrong count, because the next lines index both entries.
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0], files_.path("other.wav"));
  EXPECT_EQ(read[1], files_.path(effect));
}

struct UnusableFile {
  const char* what;
  // Relative to the test folder. AudioTestFolder writes garbage.mp3 and empty.wav; the missing
  // case needs a name that it does not write.
  const char* name;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const UnusableFile& c, std::ostream* os) {
  *os << c.what;
}

class AudioEngineUnusable : public AudioEngineTest,
                            public testing::WithParamInterface<UnusableFile> {};

TEST_P(AudioEngineUnusable, SkipsTheMusicWithALogLineAndKeepsTheTrackPlaying) {
  audio().playBackgroundMusic(files_.path("tone.wav"), true);
  const std::string bad = files_.path(GetParam().name);
  // The bad file comes while a good track is playing, so the engine has to find out that it is
  // unusable before it gives up the old one. Path and playback must both still be those of
  // tone.wav.
  audio().playBackgroundMusic(bad, true);
  EXPECT_TRUE(files_.logged(bad)) << GetParam().what;
  EXPECT_EQ(audio().backgroundMusicPath(), files_.path("tone.wav")) << GetParam().what;
  EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << GetParam().what;
}

TEST_P(AudioEngineUnusable, SkipsTheEffectWithALogLine) {
  const std::string bad = files_.path(GetParam().name);
  // An id of 0 means that no effect was started; an effect that plays gets a nonzero id.
  EXPECT_EQ(audio().playEffect(bad, false, 1.0f, 0.0f, 1.0f), 0u) << GetParam().what;
  EXPECT_TRUE(files_.logged(bad)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioEngineUnusable,
                         testing::Values(UnusableFile{"missing", "no-such-file.mp3"},
                                         UnusableFile{"not a sound", "garbage.mp3"},
                                         UnusableFile{"empty", "empty.wav"}),
                         tindrovel_testing::NameFrom<&UnusableFile::what>{});

// Also holds when an earlier case has left a stopped track loaded: the failed play does not start
// it, and resume finds no pause to continue.
TEST_F(AudioEngineTest, NothingLoadedMeansNoTrackAndNothingPlaying) {
  audio().playBackgroundMusic(files_.path("no-such-file.mp3"), true);
  audio().resumeBackgroundMusic();
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

// The case names give the scale: pan goes from -1, hard left, to 1, hard right, and a gain of 1 is
// full. Values outside that, such as pan 7 with gain -3, must still start the effect instead of
// being refused.
struct EffectCase {
  const char* what;
  bool loop;
  float pan;
  float gain;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const EffectCase& c, std::ostream* os) {
  *os << c.what;
}

class AudioEngineEffect : public AudioEngineTest, public testing::WithParamInterface<EffectCase> {};

TEST_P(AudioEngineEffect, PlaysAndGivesAnId) {
  const EffectCase& c = GetParam();
  EXPECT_NE(audio().playEffect(files_.path("tone.wav"), c.loop, 1.0f, c.pan, c.gain), 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioEngineEffect,
                         testing::Values(EffectCase{"as the game plays it", false, 0.0f, 1.0f},
                                         EffectCase{"looping", true, 0.0f, 1.0f},
                                         EffectCase{"hard left, quiet", false, -1.0f, 0.1f},
                                         EffectCase{"hard right", false, 1.0f, 1.0f},
                                         EffectCase{"out of range", false, 7.0f, -3.0f},
                                         EffectCase{"louder than full", false, -9.0f, 40.0f}),
                         tindrovel_testing::NameFrom<&EffectCase::what>{});

TEST_F(AudioEngineTest, SkipsEffectsWhenEveryChannelIsBusyAndPlaysAgainAfterStop) {
  std::vector<unsigned> ids;
  // Asks for more effects than there are channels. They loop, so no channel comes free by itself
  // while the list fills, and the last call has to get 0.
  for (int i = 0; i < 40; ++i)
    ids.push_back(audio().playEffect(files_.path("tone.wav"), true, 1, 0, 1));
  EXPECT_NE(ids.front(), 0u);
  EXPECT_EQ(ids.back(), 0u);
  audio().pauseAllEffects();
  audio().resumeAllEffects();
  // The stop has to free the channels of effects that were paused and resumed, or the next play
  // would find them all busy.
  audio().stopAllEffects();
  EXPECT_NE(audio().playEffect(files_.path("tone.wav"), false, 1, 0, 1), 0u);
}

// Headless, effects hold their channels on a clock of the caller's, not the
// device's: these cases move a clock of their own.
class AudioEngineOnEffectClock : public AudioEngineTest {
 protected:
  // Has to equal the engine's own number of effect channels. The cases need exactly this many
  // effects to start and the next one to be refused.
  static constexpr int kChannels = 16;
  // Matches the 400 ms that AudioTestFolder gives tone.wav; change both together.
  static constexpr double kToneSeconds = 0.4;  // tone.wav
  static constexpr double kSlack = 0.01;       // decoding may round the length by a sample

  AudioEngineOnEffectClock() {
    audio().setEffectClock([this] { return now_.load(); });
  }
  // The clock lambda reads now_ through this object, so it is taken out while now_ still exists.
  // The base destructor stops the effects after that.
  ~AudioEngineOnEffectClock() override { audio().setEffectClock({}); }

  unsigned play(bool loop = false) {
    return audio().playEffect(files_.path("tone.wav"), loop, 1.0f, 0.0f, 1.0f);
  }
  // A failed ASSERT_NE leaves this helper but not the test that called it, so the calling test
  // goes on with its own checks.
  void fillEveryChannel(bool loop = false) {
    for (int i = 0; i < kChannels; ++i) ASSERT_NE(play(loop), 0u) << "effect " << i;
  }
  bool busyLogged() const { return files_.logged("every effect channel is busy"); }

  // In seconds. It stands still until a case assigns it, and the times in the cases count from
  // this 100.
  std::atomic<double> now_{100.0};
};

TEST_F(AudioEngineOnEffectClock, AnEffectHoldsItsChannelForItsLengthOnTheClock) {
  fillEveryChannel();
  EXPECT_EQ(play(), 0u);
  EXPECT_TRUE(busyLogged());
  // The effects began at 100 and last 0.4 s, so at 100.39 they still hold their channels and at
  // 100.41 they have ended.
  now_ = 100.0 + kToneSeconds - kSlack;
  EXPECT_EQ(play(), 0u) << "the effects have not ended on the clock yet";
  now_ = 100.0 + kToneSeconds + kSlack;
  // Filling all 16 again, with the 17th refused, shows that every channel came free and that none
  // was counted twice.
  fillEveryChannel();
  EXPECT_EQ(play(), 0u);
}

TEST_F(AudioEngineOnEffectClock, ALoopingEffectHoldsItsChannelUntilStopped) {
  fillEveryChannel(/*loop=*/true);
  // An hour is far past the 0.4 s of the tone, so the length alone must not free a looping
  // effect's channel.
  now_ = 100.0 + 3600.0;
  EXPECT_EQ(play(), 0u);
  audio().stopAllEffects();
  EXPECT_NE(play(), 0u);
}

TEST_F(AudioEngineOnEffectClock, PausedTimeDoesNotCount) {
  fillEveryChannel();
  // By the pause 0.1 s of the 0.4 s has played and 0.3 s is left. The wait until 200 does not
  // count, so after the resume the effects end at 200.3, and the checks below look at 200.29 and
  // 200.31.
  now_ = 100.1;
  audio().pauseAllEffects();
  now_ = 200.0;
  EXPECT_EQ(play(), 0u) << "paused effects keep their channels";
  audio().resumeAllEffects();
  now_ = 200.0 + kToneSeconds - 0.1 - kSlack;
  EXPECT_EQ(play(), 0u) << "what was left when paused still plays";
  now_ = 200.0 + kToneSeconds - 0.1 + kSlack;
  EXPECT_NE(play(), 0u);
}

TEST_F(AudioEngineOnEffectClock, AnEffectStartedDuringAPauseIsNotPaused) {
  // Leaves one channel free, so that one more effect can start once these 15 are paused.
  for (int i = 0; i < kChannels - 1; ++i) ASSERT_NE(play(), 0u);
  audio().pauseAllEffects();
  ASSERT_NE(play(), 0u);
  // The pause holds just the effects that were playing when it was called. At 100.41 the sixteenth
  // has ended, so one play succeeds and takes its channel, and the next finds the 15 paused ones
  // still there.
  now_ = 100.0 + kToneSeconds + kSlack;
  EXPECT_NE(play(), 0u) << "the last channel ended on its own";
  EXPECT_EQ(play(), 0u) << "the others are still paused";
}

TEST_F(AudioEngineOnEffectClock, SettingTheClockAgainFreesEveryChannel) {
  fillEveryChannel(/*loop=*/true);
  // Looping effects do not end with time, and now_ has not moved, so a free channel can come just
  // from setting the clock, even to an equal one.
  audio().setEffectClock([this] { return now_.load(); });
  EXPECT_NE(play(), 0u);
}

TEST_F(AudioEngineTest, PausesResumesAndStopsEveryEffectTogether) {
  // The mixer's own counts: Mix_Playing includes paused channels.
  struct Step {
    const char* what;
    void (AudioEngine::*call)();
    int playing;
    int paused;
  };
  // The rows run in order on the same two effects, so the counts in a row depend on the calls
  // above it. The last row checks that resume does not bring back stopped effects.
  constexpr Step kSteps[] = {
      {"pause all", &AudioEngine::pauseAllEffects, 2, 2},
      {"resume all", &AudioEngine::resumeAllEffects, 2, 0},
      {"stop all", &AudioEngine::stopAllEffects, 0, 0},
      {"resume after stop", &AudioEngine::resumeAllEffects, 0, 0},
  };
  // Both effects loop, so neither can end by itself and change the counts between two steps.
  ASSERT_NE(audio().playEffect(files_.path("tone.wav"), true, 1, 0, 1), 0u);
  ASSERT_NE(audio().playEffect(files_.path("other.wav"), true, 1, 0, 1), 0u);
  ASSERT_EQ(Mix_Playing(-1), 2);
  for (const Step& step : kSteps) {
    (audio().*step.call)();
    EXPECT_EQ(Mix_Playing(-1), step.playing) << step.what;
    EXPECT_EQ(Mix_Paused(-1), step.paused) << step.what;
  }
}

// One engine call and the event it should leave. The loop field is compared just when hasPath is
// true.
struct TracedCall {
  const char* op;
  // A plain function pointer, so the lambdas below cannot capture; the engine and the path reach
  // them as arguments.
  void (*call)(AudioEngine&, const std::string& path);
  bool hasPath;
  bool loop;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TracedCall& c, std::ostream* os) {
  *os << c.op;
}

class AudioEngineTrace : public AudioEngineTest, public testing::WithParamInterface<TracedCall> {};

TEST_P(AudioEngineTrace, RecordsEveryCallAsAnAudioEvent) {
  const TracedCall& c = GetParam();
  // Created after the fixture has opened the device and right before the call, so the single event
  // expected is the call's own. Calls with nothing to act on, such as a stop while no music plays,
  // must leave one too.
  TraceRecorder trace;
  c.call(audio(), files_.path("tone.wav"));
  const auto events = trace.eventsOf("audio");
  ASSERT_EQ(events.size(), 1u) << c.op;
  EXPECT_EQ(events[0]["op"], c.op);
  EXPECT_EQ(events[0].contains("path"), c.hasPath) << c.op;
  if (c.hasPath) {
    EXPECT_EQ(events[0]["path"], files_.path("tone.wav"));
    EXPECT_EQ(events[0]["loop"], c.loop);
  }
}

// The op also becomes the test's name, so it has to be unique in this list and made of characters
// that GoogleTest allows in names.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioEngineTrace,
    testing::Values(
        TracedCall{"playMusic",
                   [](AudioEngine& a, const std::string& p) { a.playBackgroundMusic(p, true); },
                   true, true},
        TracedCall{"stopMusic", [](AudioEngine& a, const std::string&) { a.stopBackgroundMusic(); },
                   false, false},
        TracedCall{"pauseMusic",
                   [](AudioEngine& a, const std::string&) { a.pauseBackgroundMusic(); }, false,
                   false},
        TracedCall{"resumeMusic",
                   [](AudioEngine& a, const std::string&) { a.resumeBackgroundMusic(); }, false,
                   false},
        TracedCall{"playEffect",
                   [](AudioEngine& a, const std::string& p) { a.playEffect(p, false, 1, 0, 1); },
                   true, false},
        TracedCall{"pauseEffects", [](AudioEngine& a, const std::string&) { a.pauseAllEffects(); },
                   false, false},
        TracedCall{"resumeEffects",
                   [](AudioEngine& a, const std::string&) { a.resumeAllEffects(); }, false, false},
        TracedCall{"stopEffects", [](AudioEngine& a, const std::string&) { a.stopAllEffects(); },
                   false, false}),
    [](const auto& info) { return std::string(info.param.op); });

TEST_F(AudioEngineTest, TakesCallsFromSeveralThreadsAtOnce) {
  // The threads spin on this until all of them exist, so their calls overlap instead of running
  // one thread after another.
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by copy because the loop changes it while the thread is already running.
    threads.emplace_back([&, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 50; ++i) {
        // Adding t shifts the threads against each other: in round 0 they take cases 0, 1, 2 and
        // 3, so different calls meet.
        switch ((i + t) % 5) {
          case 0:
            audio().playBackgroundMusic(files_.path(t % 2 ? "tone.wav" : "other.wav"), true);
            break;
          case 1:
            audio().pauseBackgroundMusic();
            audio().stopAllEffects();
            break;
          case 2:
            audio().resumeAllEffects();
            audio().resumeBackgroundMusic();
            break;
          case 3:
            audio().playEffect(files_.path("tone.wav"), false, 1, 0, 1);
            break;
          default:
            (void)audio().isBackgroundMusicPlaying();
            (void)audio().backgroundMusicPath();
            break;
        }
      }
      // SDL keeps per-thread error text for threads it did not create; a
      // thread that ends must hand it back itself.
      SDL_TLSCleanup();
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();
  // The order of the threads' calls is not fixed, so no state can be expected from them. What is
  // checked is that the engine still follows a plain call afterwards.
  audio().playBackgroundMusic(files_.path("tone.wav"), true);
  EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST(AudioDecoders, IncludeMp3ForTheGamesMusic) {
  // SDL_mixer has its list of decoders ready once the audio device is open, so this has to come
  // before the loop.
  ASSERT_TRUE(AudioEngine::shared().ensureOpen());
  bool mp3 = false;
  for (int i = 0; i < Mix_GetNumMusicDecoders(); ++i) {
    mp3 = mp3 || std::string(Mix_GetMusicDecoder(i)) == "MP3";
  }
  EXPECT_TRUE(mp3);
}

}  // namespace
}  // namespace engine
