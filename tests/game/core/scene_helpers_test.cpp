/*
 * Tests two GameData helpers on real engine nodes: AddNodeX moves a node sideways to suit the
 * screen's width, and DoScale sets it pulsing. AddNodeX needs a view with its design resolution
 * set first. DoScale's effect shows only while the director steps frames with the node in the
 * running scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "game/core/core_test_env.h"
#include "game/core/game_data.h"

namespace {

class SceneHelpersTest : public CoreTestEnv {
 protected:
  void SetUp() override {
    CoreTestEnv::SetUp();
    engine::Director::instance().reset();
  }
  void TearDown() override {
    engine::Director::instance().reset();
    CoreTestEnv::TearDown();
  }
  // FixedHeight keeps the design height at 540 and lets the width follow the screen: 2160x1080
  // pixels become 1080x540 and 1440x1080 become 720x540.
  static void useScreen(float widthPixels, float heightPixels) {
    auto view = engine::View::create("test", engine::Size(widthPixels, heightPixels));
    view->setDesignResolutionSize(960, 540, engine::ResolutionPolicy::FixedHeight);
    engine::Director::instance().setView(view);
  }
  static void stepSeconds(double seconds) {
    // Counts 60 frames to a second. Adding 0.5 rounds to the nearest frame, so 0.9 seconds gives
    // 54 even if the product lands just below.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) engine::Director::instance().stepFrame();
  }
};

TEST_F(SceneHelpersTest, AddNodeXCentresA960WideLayoutOnEveryAspectRatio) {
  struct Case {
    const char* screen;
    float width, height;
    float shift;
  };
  // The shift is half of what the design width has beyond 960: (1080 - 960) / 2 = 60 for 18:9 and
  // (720 - 960) / 2 = -120 for 4:3.
  const Case cases[] = {
      {"16:9", 1920, 1080, 0},
      {"4:3", 1440, 1080, -120},
      {"18:9", 2160, 1080, 60},
      {"16:9 small", 960, 540, 0},
  };
  GameData* data = GameData::sharedGameData();
  for (const Case& c : cases) {
    useScreen(c.width, c.height);
    auto node = engine::Node::create();
    node->setPosition(10, 20);
    data->AddNodeX(node.get(), 0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10 + c.shift) << c.screen;
    EXPECT_FLOAT_EQ(node->getPositionY(), 20) << c.screen;
  }
}

TEST_F(SceneHelpersTest, AddNodeXIgnoresANullNode) {
  GameData::sharedGameData()->AddNodeX(nullptr, 0.5f);
}

TEST_F(SceneHelpersTest, DoScalePulsesBetweenFactorTimesTheScaleAndBackEveryPointNineSeconds) {
  GameData* data = GameData::sharedGameData();
  auto scene = engine::Scene::create();
  auto node = engine::Node::create();
  node->setScale(0.6f);
  scene->addChild(node);
  engine::Director::instance().runWithScene(scene);
  data->DoScale(node.get(), 1.1f);

  // The factor multiplies the node's own scale, 0.6 * 1.1 = 0.66, and each way takes 0.9 seconds.
  const float expected[] = {0.66f, 0.6f, 0.66f, 0.6f};
  for (float scale : expected) {
    stepSeconds(0.9);
    EXPECT_NEAR(node->getScaleX(), scale, 1e-3f);
    EXPECT_NEAR(node->getScaleY(), scale, 1e-3f);
  }
  // Half of the next way up, which is halfway between 0.6 and 0.66.
  stepSeconds(0.45);
  EXPECT_NEAR(node->getScaleX(), 0.63f, 1e-3f);
}

TEST_F(SceneHelpersTest, DoScaleTakesTheHorizontalScaleForBothAxes) {
  GameData* data = GameData::sharedGameData();
  auto scene = engine::Scene::create();
  auto node = engine::Node::create();
  node->setScaleX(1.0f);
  node->setScaleY(2.0f);
  scene->addChild(node);
  engine::Director::instance().runWithScene(scene);
  data->DoScale(node.get(), 1.3f);
  // One full pulse. The vertical scale comes back to 1.0, not to the 2.0 it was given.
  stepSeconds(1.8);
  EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-3f);
  EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-3f);
}

}  // namespace
