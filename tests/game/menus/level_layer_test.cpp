// The training select screen: the code 1002 on every visit, the one pulsing
// training button, the trainings its buttons open (0 and 4 the same), the
// way home by button and back key, the music switch, cancelled touches and
// where everything stands on each screen.
#include "game/menus/level_layer.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/runner/node_query.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/store/settings_store.h"
#include "game/menus/home_layer.h"
#include "menu_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using TrainingSelect = MenuTest;

// The tags double as the range of the random draw: a draw below five names one of these buttons
// directly.
constexpr int kTrainingButtonTags[] = {0, 1, 2, 3, 4};

TEST_F(TrainingSelect, AsksTheHostWithCode1002OnEveryVisit) {
  trace().clear();
  ASSERT_NE(openTrainingSelect(), nullptr);
  // The outer braces are the list of calls and the inner ones the arguments of one call, so this
  // is one call with the single argument 1002.
  EXPECT_EQ(hostCalls("info"), (std::vector<nlohmann::json>{{1002}}));
  keyBack();
  step(1);
  ASSERT_EQ(layerName(), "HomeLayer");
  ASSERT_NE(openTrainingSelect(), nullptr);
  // The trace is not cleared between the visits, so the list holds the call of the first visit and
  // that of the second.
  EXPECT_EQ(hostCalls("info"), (std::vector<nlohmann::json>{{1002}, {1002}}));
}

TEST_F(TrainingSelect, KeepsTheMenuMusicGoingAndShowsTheOnPicture) {
  trace().clear();
  ASSERT_NE(openTrainingSelect(), nullptr);
  // Unlike the home menu, this screen sends no "stopMusic" before "playMusic", so the track is not
  // cut off when the player moves between the two menus.
  EXPECT_EQ(audioCalls(), (Strings{"stopEffects", "playMusic snd/bg.mp3"}));
  EXPECT_EQ(pictureOf(LevelLayer::kMusicButtonTag), "comm/musicOn.qerva");
}

TEST_F(TrainingSelect, ExactlyOneTrainingButtonPulsesBetweenItsScaleAndATenthMore) {
  // Several visits, each drawing its pulsing button anew.
  for (int visit = 0; visit < 6; ++visit) {
    LevelLayer* select = openTrainingSelect();
    ASSERT_NE(select, nullptr) << "visit " << visit;
    Strings pulsing;
    for (int tag : kTrainingButtonTags) {
      if (!actionsOf(tag).empty()) pulsing.push_back(std::to_string(tag));
    }
    // Comparing whole lists checks two things at once: that one button and no more has an action,
    // and that it is the one the layer says it drew.
    ASSERT_EQ(pulsing, Strings{std::to_string(select->pulsingButtonTag())}) << "visit " << visit;
    for (int tag : {LevelLayer::kHomeButtonTag, LevelLayer::kMusicButtonTag}) {
      EXPECT_EQ(actionsOf(tag), Strings{}) << "tag " << tag;
    }

    engine::Node* button = find(select->pulsingButtonTag());
    ASSERT_NE(button, nullptr);
    // The pulse began when the screen was built; follow a whole cycle.
    float highest = 0;
    // 0 and 10 lie outside the scales a button takes here, so the first frame replaces both.
    float lowest = 10;
    // 108 frames are 1.8 s at 60 a second, once for the way up and once for the way down. Opening
    // the screen has already used part of the pulse, but any stretch as long as a whole cycle
    // contains both extremes.
    for (int frame = 0; frame < 2 * 108; ++frame) {
      frames(1);
      highest = std::max(highest, button->getScaleX());
      lowest = std::min(lowest, button->getScaleX());
    }
    EXPECT_NEAR(highest, 1.1f, 1e-3);
    EXPECT_NEAR(lowest, 1.0f, 1e-3);

    // Going home drops this screen, so the next visit builds a new one and draws again.
    keyBack();
    step(1);
    ASSERT_EQ(layerName(), "HomeLayer");
  }
}

TEST_F(TrainingSelect, ThePulsingButtonIsTheOneDrawOfTheGeneratorBelowFive) {
  for (long seed : {1L, 7L, 42L, 1798070400L}) {
    srand48(seed);
    // The expected tag is worked out with the same draw that the screen makes: a draw of 13 gives
    // 13 % 5 = 3. Seeding again afterwards rewinds the generator, so the screen gets that same
    // number.
    const int expected = static_cast<int>(std::labs(lrand48()) % 5);
    srand48(seed);
    LevelLayer* select = openTrainingSelect();
    ASSERT_NE(select, nullptr) << "seed " << seed;
    // This holds only while the pulsing button is the first draw after seeding. Another lrand48
    // call made earlier, on the way to this screen, would shift the result.
    EXPECT_EQ(select->pulsingButtonTag(), expected) << "seed " << seed;
    keyBack();
    step(1);
    ASSERT_EQ(layerName(), "HomeLayer");
  }
}

// Each training button asks for its training; a training that is not part
// of the build yet leaves the screen as it is.
struct TrainingButtonCase {
  // The tag and the training are kept apart because they differ for one button: tag 4 asks for
  // training 0.
  int tag;
  int training;
  const char* layer;
};

class TrainingSelectButton : public MenuTest,
                             public testing::WithParamInterface<TrainingButtonCase> {};

TEST_P(TrainingSelectButton, OpensItsTrainingWithAHorizontalWipe) {
  const TrainingButtonCase& c = GetParam();
  ASSERT_NE(openTrainingSelect(), nullptr);
  trace().clear();
  ASSERT_TRUE(tap(c.tag));
  // A new scene starts on the next frame.
  frames(1);
  const auto scenes = sceneChanges();
  // No scene change is accepted only together with the log line that names the training, so a
  // button that does nothing at all still fails.
  if (scenes.empty()) {
    EXPECT_TRUE(logged("training " + std::to_string(c.training) + " is not available"));
    step(1);
    EXPECT_EQ(layerName(), "LevelLayer");
    return;
  }
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["layer"], c.layer);
  EXPECT_EQ(scenes[0]["transition"], "progress-horizontal");
  EXPECT_NEAR(scenes[0]["duration"].get<double>(), 0.8, 1e-6);
  step(1);
  EXPECT_EQ(layerName(), c.layer);
}

INSTANTIATE_TEST_SUITE_P(EveryTrainingButton, TrainingSelectButton,
                         testing::Values(TrainingButtonCase{0, 0, "GameFenxi"},
                                         TrainingButtonCase{1, 1, "GameJiyi"},
                                         TrainingButtonCase{2, 2, "ArrowLayer"},
                                         TrainingButtonCase{3, 3, "GameCount"},
                                         TrainingButtonCase{4, 0, "GameFenxi"}),
                         [](const testing::TestParamInfo<TrainingButtonCase>& info) {
                           return "Tag" + std::to_string(info.param.tag);
                         });

TEST_F(TrainingSelect, ButtonsZeroAndFourOpenTheSameTraining) {
  // What a tap led to: the new screen, or the training that was asked for.
  auto outcomeOf = [this](int tag) -> std::string {
    trace().clear();
    // A missing button gets a text with its own tag in it, so two missing buttons would not
    // compare as equal.
    if (!tap(tag)) return "no button " + std::to_string(tag);
    step(1);
    if (layerName() != "LevelLayer") return layerName();
    for (const std::string& line : logLines()) {
      if (line.rfind("training ", 0) == 0) return line;
    }
    return "nothing";
  };
  ASSERT_NE(openTrainingSelect(), nullptr);
  const std::string zero = outcomeOf(0);
  // The first tap may have led to another screen, so the training select is built anew before the
  // second button is tried.
  engine::Director::instance().replaceScene(LevelLayer::scene());
  step(1);
  ASSERT_EQ(layerName(), "LevelLayer");
  const std::string four = outcomeOf(4);
  EXPECT_EQ(zero, four);
  // Equality alone would also hold if both taps led to "nothing", so the outcome itself is checked
  // as well.
  EXPECT_TRUE(zero == "GameFenxi" || zero == "training 0 is not available") << zero;
}

// The home button and the back key both lead back to a new home menu.
class TrainingSelectBack : public MenuTest, public testing::WithParamInterface<bool> {};

TEST_P(TrainingSelectBack, ReturnsToANewHomeMenuWithABackwardPageTurn) {
  ASSERT_NE(openTrainingSelect(), nullptr);
  trace().clear();
  // The parameter is true for the back key and false for the home button, which is also how the
  // test names are chosen.
  if (GetParam()) {
    keyBack();
  } else {
    ASSERT_TRUE(tap(LevelLayer::kHomeButtonTag));
  }
  frames(1);
  const auto scenes = sceneChanges();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["op"], "replace");
  EXPECT_EQ(scenes[0]["layer"], "HomeLayer");
  EXPECT_EQ(scenes[0]["transition"], "page-turn-backward");
  EXPECT_NEAR(scenes[0]["duration"].get<double>(), 0.8, 1e-6);
  step(1);
  EXPECT_EQ(layerName(), "HomeLayer");
  // The new home menu starts its music from the beginning; nobody exits.
  EXPECT_EQ(audioCalls(), (Strings{"stopEffects", "stopMusic", "playMusic snd/bg.mp3"}));
  EXPECT_TRUE(hostCalls("backButtonClicked").empty());
  // A host call is traced either as made or as missed, so both are checked to show that nobody
  // asked to leave.
  EXPECT_FALSE(hostMissed("backButtonClicked"));
  EXPECT_FALSE(game().hasEnded());
}

INSTANTIATE_TEST_SUITE_P(ButtonAndKey, TrainingSelectBack, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "BackKey" : "HomeButton";
                         });

// A touch that begins on a button and ends elsewhere is cancelled: nothing.
class TrainingSelectSlideOff : public MenuTest, public testing::WithParamInterface<int> {};

TEST_P(TrainingSelectSlideOff, DoesNothing) {
  ASSERT_NE(openTrainingSelect(), nullptr);
  trace().clear();
  ASSERT_TRUE(slideOff(GetParam()));
  // The wait gives a scene change started by mistake time to show up in the trace.
  step(1);
  EXPECT_EQ(layerName(), "LevelLayer");
  EXPECT_TRUE(sceneChanges().empty());
  EXPECT_TRUE(traceOf("store").empty());
  EXPECT_TRUE(traceOf("host").empty());
  EXPECT_TRUE(audioCalls().empty());
  EXPECT_FALSE(logged("menuCloseCallback"));
  // A training button whose training cannot be opened would change no scene and leave just this
  // log line, so the line has to be checked for separately.
  EXPECT_FALSE(logged("is not available"));
}

INSTANTIATE_TEST_SUITE_P(EveryButton, TrainingSelectSlideOff,
                         testing::Values(0, 1, 2, 3, 4, LevelLayer::kHomeButtonTag,
                                         LevelLayer::kMusicButtonTag),
                         tagCaseName);

TEST_F(TrainingSelect, MusicButtonSwitchesTheMusicOffAndTheStoreFollows) {
  ASSERT_NE(openTrainingSelect(), nullptr);
  trace().clear();
  ASSERT_TRUE(tap(LevelLayer::kMusicButtonTag));
  EXPECT_EQ(audioCalls(), Strings{"stopMusic"});
  // The old value is written first and the new one after the flip, as on the home menu, since both
  // buttons work on the same stored switch.
  EXPECT_EQ(storeWrites("backGroundMusic"), (std::vector<nlohmann::json>{true, false}));
  EXPECT_FALSE(store().getBool("backGroundMusic", true));
  EXPECT_EQ(pictureOf(LevelLayer::kMusicButtonTag), "comm/musicOff.qerva");
  EXPECT_EQ(layerName(), "LevelLayer");
}

TEST_F(TrainingSelect, WithTheMusicOffStaysSilentUntilTheMusicButtonTurnsItOn) {
  restartWithMusicOff();
  trace().clear();
  ASSERT_NE(openTrainingSelect(), nullptr);
  // The screen's request for music is refused by the switch and leaves no entry, so the stopping
  // of the effects is all that remains of the usual two calls.
  EXPECT_EQ(audioCalls(), Strings{"stopEffects"});
  EXPECT_EQ(pictureOf(LevelLayer::kMusicButtonTag), "comm/musicOff.qerva");

  trace().clear();
  ASSERT_TRUE(tap(LevelLayer::kMusicButtonTag));
  // The first value is false because the write before the flip stores the switch as the restart
  // found it.
  EXPECT_EQ(storeWrites("backGroundMusic"), (std::vector<nlohmann::json>{false, true}));
  EXPECT_TRUE(store().getBool("backGroundMusic", false));
  EXPECT_EQ(audioCalls(), Strings{"playMusic snd/bg.mp3"});
  EXPECT_EQ(pictureOf(LevelLayer::kMusicButtonTag), "comm/musicOn.qerva");
}

// Where everything stands on a 16:9, a 4:3 and an 18:9 screen.
using TrainingSelectOnScreen = MenuOnScreenTest;

TEST_P(TrainingSelectOnScreen, CentresTheLayoutAndPutsTheButtonsInTheTopCorners) {
  const ScreenCase& screen = GetParam();
  ASSERT_NE(openTrainingSelect(), nullptr);
  for (int tag : kTrainingButtonTags) {
    engine::Node* button = find(tag);
    ASSERT_NE(button, nullptr) << "tag " << tag;
    ASSERT_NE(button->getParent(), nullptr);
    // The check is repeated for each training button, so one that was placed outside the shifted
    // layout would be noticed.
    EXPECT_FLOAT_EQ(button->getParent()->getPositionX(), screen.layoutShift) << "tag " << tag;
  }
  // Button 2 is the middle one of the five and stands at 480 in the layout, so with the shift
  // added it marks the centre: a shift of 60 gives 540.
  EXPECT_FLOAT_EQ(describe(find(2))["worldX"].get<float>(), 480 + screen.layoutShift);

  // Both buttons stand at a height of 500, which is 40 below the top of the 540 high screen. The
  // home button keeps its x of 40 on any width, while the music button's x comes from the screen
  // case.
  expectCodeMadeButtons({
      {LevelLayer::kHomeButtonTag, {40, 500}, 0.7f, "comm/menu_down1.qerva"},
      {LevelLayer::kMusicButtonTag, {screen.musicButtonX, 500}, 0.6f, "comm/musicOn.qerva"},
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, TrainingSelectOnScreen, testing::ValuesIn(kScreenCases),
                         screenCaseName);

}  // namespace
