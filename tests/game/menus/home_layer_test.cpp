// The home menu: its widgets on every screen, the menu music and the music
// switch with what the store holds after it, the ways out (training select,
// score report, exit button and back key), the pulse, cancelled touches.
#include "game/menus/home_layer.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/node_query.h"
#include "app/runner/temp_folder.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/store/settings_store.h"
#include "game/core/game_data.h"
#include "game/menus/level_layer.h"
#include "menu_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using HomeMenu = MenuTest;

TEST_F(HomeMenu, IsTheFirstSceneAndRunsWithoutATransition) {
  EXPECT_EQ(layerName(), "HomeLayer");
  const auto scenes = sceneChanges();
  // The trace has not been cleared since the boot, so a single entry means that nothing else was
  // run or replaced on the way to the home menu.
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["op"], "run");
  EXPECT_EQ(scenes[0]["transition"], "none");
}

TEST_F(HomeMenu, StopsTheEffectsAndStartsTheMenuMusicFromTheBeginning) {
  // The order matters: "stopMusic" before "playMusic" is what makes the track begin again when it
  // was already running.
  EXPECT_EQ(audioCalls(), (Strings{"stopEffects", "stopMusic", "playMusic snd/bg.mp3"}));
  const auto audio = traceOf("audio");
  ASSERT_FALSE(audio.empty());
  // The last audio event is the "playMusic" checked above, the one that carries the loop flag.
  EXPECT_EQ(audio.back()["loop"], true);
  EXPECT_EQ(pictureOf(HomeLayer::kMusicButtonTag), "comm/musicOn.qerva");
}

TEST_F(HomeMenu, MusicButtonSwitchesTheMusicOffAndOnAndTheStoreFollows) {
  trace().clear();
  ASSERT_TRUE(tap(HomeLayer::kMusicButtonTag));
  EXPECT_EQ(audioCalls(), Strings{"stopMusic"});
  // The whole state is written before and after the flip.
  EXPECT_EQ(storeWrites("backGroundMusic"), (std::vector<nlohmann::json>{true, false}));
  EXPECT_EQ(storeWrites("bscore").size(), 2u);
  // The fallback is the opposite of the expected value, so a missing key cannot pass as a stored
  // one.
  EXPECT_FALSE(store().getBool("backGroundMusic", true));
  EXPECT_FALSE(GameData::sharedGameData()->getBackGroundMusic());
  EXPECT_EQ(pictureOf(HomeLayer::kMusicButtonTag), "comm/musicOff.qerva");

  trace().clear();
  ASSERT_TRUE(tap(HomeLayer::kMusicButtonTag));
  EXPECT_EQ(audioCalls(), Strings{"playMusic snd/bg.mp3"});
  EXPECT_EQ(storeWrites("backGroundMusic"), (std::vector<nlohmann::json>{false, true}));
  EXPECT_TRUE(store().getBool("backGroundMusic", false));
  EXPECT_EQ(pictureOf(HomeLayer::kMusicButtonTag), "comm/musicOn.qerva");
  EXPECT_EQ(layerName(), "HomeLayer");
}

TEST_F(HomeMenu, WithTheMusicSwitchOffTheMenuIsSilentAndShowsTheOffPicture) {
  restartWithMusicOff();
  EXPECT_FALSE(GameData::sharedGameData()->getBackGroundMusic()) << "the switch survives a restart";
  const Strings calls = audioCalls();
  // Only the play call is ruled out, since stopping is not gated by the switch and may still show
  // up in the list.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "playMusic snd/bg.mp3"), 0);
  EXPECT_EQ(pictureOf(HomeLayer::kMusicButtonTag), "comm/musicOff.qerva");
  step(2);
  // The trace is not cleared in between, so comparing with the earlier list catches any call added
  // during the two seconds.
  EXPECT_EQ(audioCalls(), calls) << "nothing starts later either";
}

TEST_F(HomeMenu, OnlyTheSelectButtonPulses) {
  EXPECT_EQ(actionsOf(HomeLayer::kSelectButtonTag), Strings{"RepeatForever"});
  for (int tag :
       {HomeLayer::kScoreButtonTag, HomeLayer::kExitButtonTag, HomeLayer::kMusicButtonTag}) {
    // An empty list of actions means that the button stands still.
    EXPECT_EQ(actionsOf(tag), Strings{}) << "tag " << tag;
  }
  // Follow two whole cycles of 0.4 s up and 0.4 s down, frame by frame.
  engine::Node* select = find(HomeLayer::kSelectButtonTag);
  engine::Node* score = find(HomeLayer::kScoreButtonTag);
  ASSERT_NE(select, nullptr);
  ASSERT_NE(score, nullptr);
  // Both extremes start from the present scale, so if the top were never reached the low would
  // stay there and the check against 0.99 would not rest on a fall.
  float highest = select->getScaleX();
  float lowestAfterTheTop = highest;
  bool reachedTheTop = false;
  // Two cycles of 0.8 s are 1.6 s, which is 96 frames at 60 a second. The second cycle leaves room
  // for a complete fall after the first top, wherever in the pulse the test begins.
  for (int frame = 0; frame < 96; ++frame) {
    frames(1);
    EXPECT_FLOAT_EQ(select->getScaleX(), select->getScaleY());
    highest = std::max(highest, select->getScaleX());
    // The threshold lies just under the peak of 1.07, since a frame need not land exactly on the
    // peak. Frames before that point are not counted towards the low.
    reachedTheTop = reachedTheTop || select->getScaleX() > 1.069f;
    if (reachedTheTop) lowestAfterTheTop = std::min(lowestAfterTheTop, select->getScaleX());
  }
  EXPECT_NEAR(highest, 1.07f, 1e-3);
  // The pulse swings around the normal size instead of resting on it: it goes a little below 1, to
  // 0.99, before it grows again.
  EXPECT_NEAR(lowestAfterTheTop, 0.99f, 1e-3);
  EXPECT_FLOAT_EQ(score->getScaleX(), 1.0f);
}

TEST_F(HomeMenu, TheSelectButtonOpensTheTrainingSelectWithAHorizontalWipe) {
  trace().clear();
  ASSERT_TRUE(tap(HomeLayer::kSelectButtonTag));
  // The new scene starts on the next frame.
  frames(1);
  const auto scenes = sceneChanges();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["op"], "replace");
  EXPECT_EQ(scenes[0]["layer"], "LevelLayer");
  EXPECT_EQ(scenes[0]["transition"], "progress-horizontal");
  EXPECT_NEAR(scenes[0]["duration"].get<double>(), 0.8, 1e-6);
  // One second outlasts the wipe of 0.8 s, so the new layer is the one in charge when its name is
  // read.
  step(1);
  EXPECT_EQ(layerName(), "LevelLayer");
}

TEST_F(HomeMenu, TheScoreButtonOpensTheReportWithAHorizontalWipe) {
  trace().clear();
  ASSERT_TRUE(tap(HomeLayer::kScoreButtonTag));
  frames(1);
  const auto scenes = sceneChanges();
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]["op"], "replace");
  EXPECT_EQ(scenes[0]["layer"], "GameChengji");
  EXPECT_EQ(scenes[0]["transition"], "progress-horizontal");
  EXPECT_EQ(scenes[0]["duration"], 0.8);
  step(1);
  EXPECT_EQ(layerName(), "GameChengji");
}

// A touch that begins on a button and ends elsewhere is cancelled: nothing.
class HomeMenuSlideOff : public MenuTest, public testing::WithParamInterface<int> {};

TEST_P(HomeMenuSlideOff, DoesNothing) {
  // The picture is noted before the touch, as the music button itself is one of the cases and must
  // not change its look either.
  const std::string picture = pictureOf(HomeLayer::kMusicButtonTag);
  trace().clear();
  ASSERT_TRUE(slideOff(GetParam()));
  step(1);
  EXPECT_EQ(layerName(), "HomeLayer");
  EXPECT_TRUE(sceneChanges().empty());
  EXPECT_TRUE(traceOf("store").empty());
  EXPECT_TRUE(traceOf("host").empty());
  EXPECT_TRUE(audioCalls().empty());
  EXPECT_FALSE(logged("menuCloseCallback"));
  // This matters for the exit button, where a touch taken for a press could end the game without
  // any scene change to show for it.
  EXPECT_FALSE(game().hasEnded());
  EXPECT_EQ(pictureOf(HomeLayer::kMusicButtonTag), picture);
}

INSTANTIATE_TEST_SUITE_P(EveryButton, HomeMenuSlideOff,
                         testing::Values(HomeLayer::kSelectButtonTag, HomeLayer::kScoreButtonTag,
                                         HomeLayer::kExitButtonTag, HomeLayer::kMusicButtonTag),
                         tagCaseName);

// The exit button and the back key do the same thing, with the host's
// "backButtonClicked" and without it.
struct ExitCase {
  // Becomes the suffix of the test's name, so it has to be unique and made of characters that
  // gtest accepts there.
  const char* name;
  bool byBackKey;
  bool hostHasExit;
};

class HomeMenuExit : public MenuTest, public testing::WithParamInterface<ExitCase> {
 protected:
  // The options are changed before the game boots, so the host lacks the call from the start. The
  // flag is turned round on the way: hostHasExit false gives missing true.
  void configure(app::BootOptions& options) override {
    options.host.setMissing("backButtonClicked", !GetParam().hostHasExit);
  }
};

TEST_P(HomeMenuExit, HandsTheRequestToTheHostOrEndsTheEngineWithoutIt) {
  trace().clear();
  if (GetParam().byBackKey) {
    keyBack();
  } else {
    ASSERT_TRUE(tap(HomeLayer::kExitButtonTag));
  }
  // The lines after "jni:" and "jni-java" are GBK words; their start tells them apart.
  Strings jniLines;
  for (const std::string& line : logLines()) {
    // rfind with position 0 can match only at the start of the line, which makes it a test for a
    // prefix. Neither prefix begins with the other, so the order of the two branches does not
    // matter.
    if (line.rfind("jni-java", 0) == 0) {
      jniLines.push_back("jni-java");
    } else if (line.rfind("jni:", 0) == 0) {
      jniLines.push_back("jni:");
    }
  }
  if (GetParam().hostHasExit) {
    EXPECT_EQ(hostCalls("backButtonClicked").size(), 1u);
    // "jni:" is logged whether or not the host has the call. "jni-java" joins it only when the
    // call is missing, so its absence here shows that the fallback was not taken.
    EXPECT_EQ(jniLines, Strings{"jni:"});
    // What happens next is the host's: the game runs on.
    EXPECT_FALSE(game().hasEnded());
    step(1);
    EXPECT_EQ(layerName(), "HomeLayer");
  } else {
    EXPECT_TRUE(hostMissed("backButtonClicked"));
    EXPECT_EQ(jniLines, (Strings{"jni:", "jni-java"}));
    // No frame is stepped before this check, so the engine has to have ended by the time the tap
    // or key call returns.
    EXPECT_TRUE(game().hasEnded());
  }
  EXPECT_TRUE(sceneChanges().empty());
  EXPECT_TRUE(traceOf("store").empty()) << "leaving writes nothing";
}

INSTANTIATE_TEST_SUITE_P(ButtonAndKey, HomeMenuExit,
                         testing::Values(ExitCase{"ExitButtonWithTheHost", false, true},
                                         ExitCase{"BackKeyWithTheHost", true, true},
                                         ExitCase{"ExitButtonWithoutTheHost", false, false},
                                         ExitCase{"BackKeyWithoutTheHost", true, false}),
                         [](const testing::TestParamInfo<ExitCase>& info) {
                           return info.param.name;
                         });

// Where everything stands on a 16:9, a 4:3 and an 18:9 screen.
using HomeMenuOnScreen = MenuOnScreenTest;

TEST_P(HomeMenuOnScreen, CentresTheLayoutAndPutsTheButtonsInTheCorners) {
  const ScreenCase& screen = GetParam();
  // The visible height is 540 on each screen and only the width differs, so the layout has to be
  // moved sideways but not up or down.
  ASSERT_EQ(engine::Director::instance().getVisibleSize(), engine::Size(screen.visibleWidth, 540));

  engine::Node* select = find(HomeLayer::kSelectButtonTag);
  ASSERT_NE(select, nullptr);
  ASSERT_NE(select->getParent(), nullptr);
  EXPECT_FLOAT_EQ(select->getParent()->getPositionX(), screen.layoutShift);
  // The button stands at 480 inside the layout, so the shift of its parent is added to that: a
  // shift of 60 would put it at 540.
  EXPECT_FLOAT_EQ(describe(select)["worldX"].get<float>(), 480 + screen.layoutShift);

  // Only the music button's x comes from the screen case, because it keeps to the right edge. The
  // exit button stays at 40, 40 from the bottom left corner on any width.
  expectCodeMadeButtons({
      {HomeLayer::kExitButtonTag, {40, 40}, 0.4f, "comm/exit.qerva"},
      {HomeLayer::kMusicButtonTag, {screen.musicButtonX, 500}, 0.6f, "comm/musicOn.qerva"},
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeMenuOnScreen, testing::ValuesIn(kScreenCases),
                         screenCaseName);

// An asset pack that loses the menus' layouts (only the shared pictures of
// "comm/" stay): both menus still offer their code-made buttons, so the
// player can switch the music, go home and leave. The boot refuses a pack
// without the first screen's layout, so that one goes after the boot.
class MenusWithoutLayouts : public MenuTest {
 protected:
  void configure(app::BootOptions& options) override {
    // The fixture owns the folder, so the pack outlasts this method and the test can still take
    // files out of it after the boot.
    pack_ = std::make_unique<app::TempFolder>("tindrovel-pack-");
    const std::filesystem::path builtin(app::builtinResourcesDir());
    const std::filesystem::path pack(pack_->path());
    std::filesystem::copy(builtin / "comm", pack / "comm",
                          std::filesystem::copy_options::recursive);
    // Copying a single file does not create its parent folder, so the folder has to be made first.
    std::filesystem::create_directories(pack / "qorbul");
    std::filesystem::copy(builtin / HomeLayer::kLayoutFile, pack / HomeLayer::kLayoutFile);
    options.resourcesDir = pack_->path();
  }
  std::unique_ptr<app::TempFolder> pack_;
};

TEST_F(MenusWithoutLayouts, KeepTheirCodeMadeButtons) {
  // The running menu has already been built from this file, so the loss shows only when the next
  // line builds a second home menu.
  std::filesystem::remove(std::filesystem::path(pack_->path()) / HomeLayer::kLayoutFile);
  engine::Director::instance().replaceScene(HomeLayer::scene());
  step(1);
  EXPECT_EQ(layerName(), "HomeLayer");
  EXPECT_TRUE(logged("qorbul/xl_sy.json"));
  // The select button comes from the layout and is gone with it, while the exit button is made in
  // code and has to remain.
  EXPECT_EQ(find(HomeLayer::kSelectButtonTag), nullptr);
  ASSERT_NE(find(HomeLayer::kExitButtonTag), nullptr);
  // tap() reports false when there is no such button, so this also proves that the music button
  // exists. The store check after it shows that the button still works and is not merely drawn.
  ASSERT_TRUE(tap(HomeLayer::kMusicButtonTag));
  EXPECT_FALSE(store().getBool("backGroundMusic", true));

  // The layout of this screen was never copied into the pack, so nothing has to be removed first.
  engine::Director::instance().replaceScene(LevelLayer::scene());
  step(1);
  ASSERT_EQ(layerName(), "LevelLayer");
  EXPECT_TRUE(logged("qorbul/xl_lvl.json"));
  ASSERT_TRUE(tap(LevelLayer::kHomeButtonTag));
  step(1);
  EXPECT_EQ(layerName(), "HomeLayer");
  keyBack();
  // The trace still holds everything since the boot, so a count of one also says that none of the
  // earlier steps asked the host to leave.
  EXPECT_EQ(hostCalls("backButtonClicked").size(), 1u);
}

}  // namespace
