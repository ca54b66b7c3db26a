/*
 * Checks what the application does at launch and when it goes to the background and returns. The
 * fixture clears the shared director and its view around each test, so a launch starts with no
 * view unless the test sets one. onLaunched then prepares the view, loads the game state and runs
 * the first scene, and the tests read the results back from the director, the view and the log.
 */
#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game/core/core_test_env.h"
#include "game/core/game_data.h"
#include "game/core/tindro_application.h"

namespace {

class ApplicationTest : public CoreTestEnv {
 protected:
  void SetUp() override {
    CoreTestEnv::SetUp();
    engine::Director::instance().reset();
    engine::Director::instance().setView(nullptr);
  }
  void TearDown() override {
    engine::Director::instance().reset();
    engine::Director::instance().setView(nullptr);
    CoreTestEnv::TearDown();
  }
  static engine::Director& director() { return engine::Director::instance(); }
  // Gives an empty string when no scene runs or the scene has no children, so a comparison fails
  // cleanly instead of reading a missing child.
  static std::string firstLayerType() {
    engine::Scene* scene = director().getRunningScene();
    if (scene == nullptr || scene->getChildrenCount() == 0) return {};
    return scene->getChildren().front()->typeName();
  }
  TindroApplication app_;
};

TEST_F(ApplicationTest, LaunchWithoutAViewCreatesKorvadelAtTheDesignResolution) {
  // Both values differ from the expected ones, so the checks below pass only if the launch itself
  // sets them.
  director().setDisplayStats(true);
  director().setAnimationInterval(0.5);
  ASSERT_TRUE(app_.onLaunched());
  engine::View* view = director().getView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getName(), "Korvadel");
  EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(960, 540));
  EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_EQ(director().getAnimationInterval(), 1.0 / 60);
}

TEST_F(ApplicationTest, LaunchKeepsAnExistingViewAndGivesItTheDesignResolution) {
  struct Case {
    float width, height;
    engine::Size visible;
  };
  // With a fixed height the scale is 1080 / 540 = 2 and the visible width follows from it: 1440 /
  // 2 = 720, 2160 / 2 = 1080, 1920 / 2 = 960. The origin stays at (0, 0) even when the width is
  // not 960.
  const Case cases[] = {
      {1440, 1080, {720, 540}}, {2160, 1080, {1080, 540}}, {1920, 1080, {960, 540}}};
  for (const Case& c : cases) {
    // Every case is a launch of its own, so the state and the director left by the one before are
    // cleared first.
    GameData::purge();
    director().reset();
    auto view = engine::View::create("glue", engine::Size(c.width, c.height));
    director().setView(view);
    ASSERT_TRUE(app_.onLaunched());
    EXPECT_EQ(director().getView(), view.get());
    EXPECT_EQ(view->getName(), "glue");
    EXPECT_EQ(director().getVisibleSize(), c.visible) << c.width;
    EXPECT_EQ(director().getVisibleOrigin(), engine::Vec2(0, 0));
  }
}

TEST_F(ApplicationTest, LaunchRunsTheFirstSceneWithTheStateLoaded) {
  // Asking for the existing state does not create it, so the state found after the launch was made
  // by the launch.
  EXPECT_EQ(GameData::existingGameData(), nullptr);
  ASSERT_TRUE(app_.onLaunched());
  EXPECT_EQ(firstLayerType(), "HomeLayer");
  EXPECT_NE(GameData::existingGameData(), nullptr);
  EXPECT_TRUE(logged("GameData.init.isFirstTime=1 "));
  EXPECT_FALSE(director().isInTransition());
}

TEST_F(ApplicationTest, ContextAttributesAreEightBitColourTwentyFourDepthEightStencil) {
  engine::View::ContextAttributes other;
  // The attributes are static and could already hold the right values, so they are all set to 1
  // first.
  other.red = other.green = other.blue = other.alpha = other.depth = other.stencil = 1;
  engine::View::setContextAttributes(other);
  app_.initContextAttributes();
  const auto attributes = engine::View::getContextAttributes();
  EXPECT_EQ(attributes.red, 8);
  EXPECT_EQ(attributes.green, 8);
  EXPECT_EQ(attributes.blue, 8);
  EXPECT_EQ(attributes.alpha, 8);
  EXPECT_EQ(attributes.depth, 24);
  EXPECT_EQ(attributes.stencil, 8);
}

TEST_F(ApplicationTest, BackgroundStopsTheFrameLoopAndForegroundContinuesTheSameScene) {
  ASSERT_TRUE(app_.onLaunched());
  engine::Scene* scene = director().getRunningScene();
  GameData* state = GameData::existingGameData();
  director().stepFrame();
  // Taken after one counted step, so the next comparisons show that a step in the background adds
  // nothing and the first one in the foreground adds exactly one.
  const auto frames = director().frameCount();
  app_.onEnterBackground();
  EXPECT_TRUE(director().isAnimationStopped());
  director().stepFrame();
  EXPECT_EQ(director().frameCount(), frames);
  app_.onEnterForeground();
  EXPECT_FALSE(director().isAnimationStopped());
  director().stepFrame();
  EXPECT_EQ(director().frameCount(), frames + 1);
  // The same pointers and a single init line in the log show that coming back resumes the game and
  // does not load it again.
  EXPECT_EQ(director().getRunningScene(), scene);
  EXPECT_EQ(GameData::existingGameData(), state);
  EXPECT_EQ(countLogged("GameData.init.isFirstTime=1 "), 1);
}

TEST_F(ApplicationTest, TheApplicationIsTheEnginesInstance) {
  // Constructing app_ in the fixture is enough for this; no launch is needed.
  EXPECT_EQ(engine::Application::instance(), &app_);
}

}  // namespace
