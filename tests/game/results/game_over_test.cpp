// The result popup: the score stored and flushed before any button can act,
// the badge and the trainings its buttons open, the ways back, the music
// button, the sound on entry and cancelled touches.
#include "game/results/game_over.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/runner/node_query.h"
#include "engine/base/clock.h"
#include "engine/scene/director.h"
#include "engine/store/settings_store.h"
#include "game/core/game_data.h"
#include "game/core/progress_chart.h"
#include "game/core/round_history.h"
#include "game/results/game_chengji.h"
#include "game/screens.h"
#include "game/trainings/game_count.h"
#include "results_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using Values = std::vector<nlohmann::json>;
using ResultPopup = ResultsTest;

TEST_F(ResultPopup, ComesInWithTilesFadingToTheTopRight) {
  trace().clear();
  GameOver::PopGameOver(3, 12);
  frames(1);
  const auto scenes = sceneChanges();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["op"], "replace");
  EXPECT_EQ(scenes[0]["layer"], "GameOver");
  EXPECT_EQ(scenes[0]["transition"], "fade-tiles-top-right");
  // The trace holds the duration the game gave, not its float's expansion.
  EXPECT_EQ(scenes[0]["duration"], 0.8);
  step(1);
  EXPECT_NE(popup(), nullptr);
}

TEST_F(ResultPopup, StoresTheScoreInItsEntryAndFlushesBeforeAnyButtonCanAct) {
  trace().clear();
  // Not a single frame: the store holds the score as soon as it is asked for.
  GameOver::PopGameOver(2, 27);
  EXPECT_EQ(store().getString("bscore", ""), "10,10,27,10");
  EXPECT_EQ(storeWrites("bscore"), Values{"10,10,27,10"});
  EXPECT_EQ(GameData::sharedGameData()->bscore[2], 27);
}

TEST_F(ResultPopup, KeepsTheRoundInTheHistoryWithTheScore) {
  const std::string before = store().getString("bscore", "");
  openScreen(Screen::ResultPopup, {}, {1, 15, 5, 60});
  const std::vector<RoundRecord> history = loadRoundHistory(store());
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0], (RoundRecord{history[0].playedAt, 1, 5, 15, 60}));
  EXPECT_EQ(history[0].playedAt.substr(0, 10), localDateToday());
  EXPECT_NE(store().getString("bscore", ""), before);
  // A number outside the score list stores neither.
  ASSERT_NE(popUp(7, 15), nullptr);
  EXPECT_EQ(store().history().size(), 1u);
}

TEST_F(ResultPopup, KeepsTheScoreWhenTheAppIsKilledRightAfterItShows) {
  ASSERT_NE(popUp(2, 27), nullptr);
  // A kill leaves the data folder as it is now. A clean stop would write the
  // state once more, so the next boot starts from this picture of the folder.
  namespace fs = std::filesystem;
  const fs::path killed = dataDir() + "-killed";
  fs::copy(dataDir(), killed, fs::copy_options::recursive);
  game().stop(app::ShutdownMode::NextBoot);
  fs::remove_all(dataDir());
  fs::rename(killed, dataDir());
  ASSERT_TRUE(restart());
  EXPECT_EQ(store().getString("bscore", ""), "10,10,27,10");
  EXPECT_EQ(GameData::sharedGameData()->bscore, (std::array<int, 4>{10, 10, 27, 10}));
}

TEST_F(ResultPopup, AScoreOfZeroReplacesAHigherOneAndShowsZero) {
  ASSERT_NE(popUp(3, 30), nullptr);
  ASSERT_EQ(store().getString("bscore", ""), "10,10,10,30");
  ASSERT_NE(popUp(3, 0), nullptr);
  EXPECT_EQ(store().getString("bscore", ""), "10,10,10,0");
  EXPECT_EQ(textOf(GameOver::kScoreLabelTag), "0");
}

TEST_F(ResultPopup, ANumberOutsideTheScoreListStoresNothingAndKeepsTheLayoutsBadge) {
  trace().clear();
  ASSERT_NE(popUp(7, 15), nullptr);
  EXPECT_TRUE(storeWrites("bscore").empty());
  EXPECT_EQ(GameData::sharedGameData()->bscore, (std::array<int, 4>{10, 10, 10, 10}));
  EXPECT_EQ(textOf(GameOver::kScoreLabelTag), "15");
  EXPECT_EQ(pictureOf(GameOver::kBadgeButtonTag), "qorbul/xl/xl_jr/qkpt.png");
}

// For each training: its badge, and where the next-training button and the
// badge lead. A training that is not built yet leaves the popup in place.
struct PopupCase {
  const char* name;
  int training;
  const char* badge;
  int next;
};

constexpr PopupCase kPopupCases[] = {
    {"Analysis", 0, "qorbul/xl/xl_jr/qkfx.png", 1},
    {"Memory", 1, "qorbul/xl/xl_jr/qkjy.png", 2},
    {"Arithmetic", 2, "qorbul/xl/xl_jr/qkss.png", 3},
    {"Counting", 3, "qorbul/xl/xl_jr/qkpt.png", 0},
};

void PrintTo(const PopupCase& c, std::ostream* os) {
  *os << c.name;
}

class ResultPopupOfTraining : public ResultsTest, public testing::WithParamInterface<PopupCase> {
 protected:
  // What a tap on `tag` led to: the training that came, or the log line of
  // the one that is not built (the popup then stays).
  std::string outcomeOfTap(int tag) {
    trace().clear();
    if (!tap(tag)) return "no button " + std::to_string(tag);
    frames(1);
    const auto scenes = sceneChanges();
    if (!scenes.empty()) {
      EXPECT_EQ(scenes[0]["transition"], "progress-horizontal");
      EXPECT_EQ(scenes[0]["duration"], 0.8);
      return scenes[0]["layer"];
    }
    step(1);
    EXPECT_NE(popup(), nullptr);
    for (const std::string& line : logLines()) {
      if (line.rfind("training ", 0) == 0) return line;
    }
    return "nothing";
  }

  // A training's own screen once it is built; until then the log line.
  void expectOpens(const std::string& outcome, int training) {
    constexpr const char* kLayers[] = {"GameFenxi", "GameJiyi", "ArrowLayer", "GameCount"};
    const std::string missing = "training " + std::to_string(training) + " is not available";
    if (training == GameCount::kTrainingNumber) {
      EXPECT_EQ(outcome, "GameCount");
    } else if (outcome != missing) {
      EXPECT_EQ(outcome, kLayers[training]);
    }
  }
};

TEST_P(ResultPopupOfTraining, ShowsTheScoreAndTheTrainingsBadge) {
  const PopupCase& c = GetParam();
  GameOver* shown = popUp(c.training, 21);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->trainingNumber(), c.training);
  EXPECT_EQ(textOf(GameOver::kScoreLabelTag), "21");
  EXPECT_EQ(pictureOf(GameOver::kBadgeButtonTag), c.badge);
}

TEST_P(ResultPopupOfTraining, TheNextTrainingButtonOpensTheTrainingAfterIt) {
  const PopupCase& c = GetParam();
  GameOver* shown = popUp(c.training, 21);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->nextTrainingNumber(), c.next);
  expectOpens(outcomeOfTap(GameOver::kNextButtonTag), c.next);
}

TEST_P(ResultPopupOfTraining, TheBadgeOpensTheSameTrainingAgain) {
  const PopupCase& c = GetParam();
  ASSERT_NE(popUp(c.training, 21), nullptr);
  expectOpens(outcomeOfTap(GameOver::kBadgeButtonTag), c.training);
}

INSTANTIATE_TEST_SUITE_P(EveryTraining, ResultPopupOfTraining, testing::ValuesIn(kPopupCases),
                         [](const testing::TestParamInfo<PopupCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ResultPopup, TheBadgeBuildsAFreshTrainingWithNewDraws) {
  ASSERT_NE(popUp(3, 9), nullptr);
  // Whatever the generator did before, the new training seeds it again from
  // the wall clock, so its draws are those of that second.
  srand48(12345);
  const long second = static_cast<long>(engine::wallClockSeconds());
  ASSERT_TRUE(tap(GameOver::kBadgeButtonTag));
  const long afterBuild = lrand48();
  step(1);
  auto* training = dynamic_cast<GameCount*>(app::firstLayer(scene()));
  ASSERT_NE(training, nullptr);
  EXPECT_FALSE(training->isStarted());
  EXPECT_EQ(training->getTimeLeft(), 120);
  EXPECT_EQ(training->getRightCount(), 0);
  EXPECT_NE(find(1111), nullptr) << "a new round waits for its start";

  // The building drew a few numbers; the next one is further along the
  // sequence of that second, and nowhere near the start of the old one.
  const auto foundWithin = [afterBuild](long seed) {
    srand48(seed);
    for (int i = 0; i < 1000; ++i) {
      if (lrand48() == afterBuild) return true;
    }
    return false;
  };
  EXPECT_TRUE(foundWithin(second));
  EXPECT_FALSE(foundWithin(12345)) << "the draws came from the old sequence";
}

// The back button and the back key both lead to the training select screen.
class ResultPopupBack : public ResultsTest, public testing::WithParamInterface<bool> {};

TEST_P(ResultPopupBack, LeadsToTheTrainingSelectWithABackwardPageTurn) {
  ASSERT_NE(popUp(3, 12), nullptr);
  trace().clear();
  if (GetParam()) {
    keyBack();
  } else {
    ASSERT_TRUE(tap(GameOver::kBackButtonTag));
  }
  frames(1);
  const auto scenes = sceneChanges();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["layer"], "LevelLayer");
  EXPECT_EQ(scenes[0]["transition"], "page-turn-backward");
  EXPECT_EQ(scenes[0]["duration"], 0.8);
  step(1);
  EXPECT_EQ(layerName(), "LevelLayer");
  EXPECT_EQ(store().getString("bscore", ""), "10,10,10,12");
}

INSTANTIATE_TEST_SUITE_P(ButtonAndKey, ResultPopupBack, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "BackKey" : "BackButton";
                         });

TEST_F(ResultPopup, TheReportButtonOpensTheScoreReportWithAHorizontalWipe) {
  ASSERT_NE(popUp(3, 12), nullptr);
  trace().clear();
  ASSERT_TRUE(tap(GameOver::kReportButtonTag));
  frames(1);
  const auto scenes = sceneChanges();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["layer"], "GameChengji");
  EXPECT_EQ(scenes[0]["transition"], "progress-horizontal");
  step(1);
  EXPECT_EQ(textOf(GameChengji::kTotalLabelTag), "42");
}

TEST_F(ResultPopup, PutsTheBackAndMusicButtonsInTheTopCorners) {
  ASSERT_NE(popUp(3, 12), nullptr);
  expectCodeMadeButtons({
      {GameOver::kBackButtonTag, {40, 500}, 0.7f, "comm/menu_down1.qerva"},
      {GameOver::kMusicButtonTag, {920, 500}, 0.6f, "comm/musicOn.qerva"},
  });
}

TEST_F(ResultPopup, TheMusicButtonTwiceReturnsTheSwitchFlushingEachPress) {
  ASSERT_NE(popUp(3, 12), nullptr);
  trace().clear();
  ASSERT_TRUE(tap(GameOver::kMusicButtonTag));
  EXPECT_EQ(audioCalls(), Strings{"stopMusic"});
  EXPECT_EQ(storeWrites("backGroundMusic"), (Values{true, false}));
  EXPECT_FALSE(store().getBool("backGroundMusic", true));
  EXPECT_EQ(pictureOf(GameOver::kMusicButtonTag), "comm/musicOff.qerva");

  trace().clear();
  ASSERT_TRUE(tap(GameOver::kMusicButtonTag));
  EXPECT_EQ(audioCalls(), Strings{"playMusic snd/bg.mp3"});
  EXPECT_EQ(storeWrites("backGroundMusic"), (Values{false, true}));
  EXPECT_TRUE(store().getBool("backGroundMusic", false));
  EXPECT_EQ(pictureOf(GameOver::kMusicButtonTag), "comm/musicOn.qerva");
  EXPECT_NE(popup(), nullptr) << "the music button leaves the popup in place";
}

// The sound on entry for each state of the music and the sound switches.
struct EntrySoundCase {
  const char* name;
  bool music;
  bool sound;
  std::vector<std::string> audio;
  const char* musicPicture;
};

void PrintTo(const EntrySoundCase& c, std::ostream* os) {
  *os << c.name;
}

class ResultPopupEntrySound : public ResultsTest,
                              public testing::WithParamInterface<EntrySoundCase> {};

TEST_P(ResultPopupEntrySound, StopsEverythingThenPlaysWhatTheSwitchesAllow) {
  const EntrySoundCase& c = GetParam();
  GameData* data = GameData::sharedGameData();
  data->setBackGroundMusic(c.music);
  data->setSound(c.sound);
  trace().clear();
  ASSERT_NE(popUp(3, 12), nullptr);
  EXPECT_EQ(audioCalls(), c.audio);
  EXPECT_EQ(pictureOf(GameOver::kMusicButtonTag), c.musicPicture);
}

INSTANTIATE_TEST_SUITE_P(
    EverySwitchState, ResultPopupEntrySound,
    testing::Values(
        EntrySoundCase{
            "MusicAndSound",
            true,
            true,
            {"stopEffects", "stopMusic", "playMusic snd/bg.mp3", "playEffect raw/win.mp3"},
            "comm/musicOn.qerva"},
        EntrySoundCase{"SoundOnly",
                       false,
                       true,
                       {"stopEffects", "stopMusic", "playEffect raw/win.mp3"},
                       "comm/musicOff.qerva"},
        EntrySoundCase{"MusicOnly",
                       true,
                       false,
                       {"stopEffects", "stopMusic", "playMusic snd/bg.mp3"},
                       "comm/musicOn.qerva"},
        EntrySoundCase{
            "Neither", false, false, {"stopEffects", "stopMusic"}, "comm/musicOff.qerva"}),
    [](const testing::TestParamInfo<EntrySoundCase>& info) {
      return std::string(info.param.name);
    });

// A touch that begins on a button and ends elsewhere is cancelled: nothing.
class ResultPopupSlideOff : public ResultsTest, public testing::WithParamInterface<int> {};

TEST_P(ResultPopupSlideOff, DoesNothing) {
  ASSERT_NE(popUp(3, 12), nullptr);
  trace().clear();
  ASSERT_TRUE(slideOff(GetParam()));
  step(1);
  EXPECT_NE(popup(), nullptr);
  EXPECT_TRUE(sceneChanges().empty());
  EXPECT_TRUE(traceOf("store").empty());
  EXPECT_TRUE(audioCalls().empty());
  EXPECT_FALSE(logged("is not available"));
}

INSTANTIATE_TEST_SUITE_P(EveryButton, ResultPopupSlideOff,
                         testing::Values(GameOver::kNextButtonTag, GameOver::kReportButtonTag,
                                         GameOver::kBadgeButtonTag, GameOver::kBackButtonTag,
                                         GameOver::kMusicButtonTag),
                         tagCaseName);

}  // namespace
