/*
 * Checks how a sprite is led through the pictures of an animation: timing, loops, the size it
 * takes on and the end of the action. The fixture cuts four pictures from one texture, and a
 * helper puts a sprite in the running scene. Tests start an Animate on it, step a number of frames
 * and compare the picture name or size and the count of running actions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/director_fixture.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {

using testing::DirectorTest;

class AnimateTest : public DirectorTest {
 protected:
  // The base fixture is set up first. The sheet is 64 by 16, so four squares of 16 fill it side by
  // side, and f2.png for example begins at x = 32.
  void SetUp() override {
    DirectorTest::SetUp();
    auto texture = Texture::create(64, 16, {}, "sheet.png");
    for (int i = 0; i < 4; ++i) {
      frames_.push_back(SpriteFrame::create("f" + std::to_string(i) + ".png", texture,
                                            Rect(16.0f * i, 0, 16, 16)));
    }
  }

  // Reuses the running scene, or starts one if there is none. The scene owns the sprite, so the
  // returned pointer is valid as long as the sprite stays in it.
  Sprite* addRunningSprite() {
    auto sprite = Sprite::create();
    Scene* scene = director().getRunningScene();
    (scene ? scene : runScene())->addChild(sprite);
    return sprite.get();
  }

  std::vector<RefPtr<SpriteFrame>> frames_;
};

// A picture shows from the moment the action starts, so frame 0 already has f0.png. The last
// picture keeps its full delay: it appears at frame 18, and the action ends at 24. With two loops
// frame 24 is the start of the second one. The endless case stops 13 frames into a new loop, past
// the change at 12, which gives f2.png.
TEST_F(AnimateTest, ShowsEachFrameForItsDelayThroughTheGivenLoops) {
  struct Case {
    std::string name;
    uint32_t loops;
    int frame;  // frames of 1/60 s after the start
    std::string shown;
    bool running;
  };
  // Delay 0.1 s = 6 frames per picture; 4 pictures = 24 frames per loop.
  const Case cases[] = {
      {"first picture at once", 1, 0, "f0.png", true},
      {"still the first before its delay", 1, 5, "f0.png", true},
      {"second after one delay", 1, 6, "f1.png", true},
      {"last picture", 1, 18, "f3.png", true},
      {"last picture stays at the end", 1, 24, "f3.png", false},
      {"second loop starts over", 2, 24, "f0.png", true},
      {"two loops end on the last picture", 2, 48, "f3.png", false},
      {"for ever keeps cycling", Animation::kForever, 24 * 50 + 13, "f2.png", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sprite* sprite = addRunningSprite();
    sprite->runAction(Animate::create(Animation::create(frames_, 0.1f, c.loops)));
    step(c.frame);
    EXPECT_EQ(sprite->pictureName(), c.shown);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), c.running ? 1u : 0u);
  }
}

TEST_F(AnimateTest, ContentSizeFollowsTheShownFrame) {
  auto texture = Texture::create(100, 50, {}, "two.png");
  auto small = SpriteFrame::create("small", texture, Rect(0, 0, 10, 20));
  auto large = SpriteFrame::create("large", texture, Rect(10, 0, 40, 30));
  Sprite* sprite = addRunningSprite();
  sprite->runAction(Animate::create(Animation::create({small, large}, 0.5f)));
  // Checked before a step, because starting the action must already set the first picture and its
  // size.
  EXPECT_EQ(sprite->getContentSize(), Size(10, 20));
  step(30);
  EXPECT_EQ(sprite->getContentSize(), Size(40, 30));
}

TEST_F(AnimateTest, AnimationWithoutFramesEndsAtOnceAndAPlainNodeOnlyWaits) {
  Sprite* sprite = addRunningSprite();
  sprite->runAction(Animate::create(Animation::create({}, 0.1f)));
  step(1);
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

  Node* node = addRunningNode();
  // A plain node has no picture to change, but the action still takes its time of 4 times 6
  // frames: it runs at frame 23 and is gone at 24.
  node->runAction(Animate::create(Animation::create(frames_, 0.1f)));
  step(23);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  step(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, AnimationKeepsItsLoopsSetting) {
  auto animation = Animation::create(frames_, 0.2f);
  EXPECT_EQ(animation->getLoops(), 1u);
  animation->setLoops(Animation::kForever);
  // Endless looping is stored as the largest 32-bit count, not as a separate flag.
  EXPECT_EQ(animation->getLoops(), std::numeric_limits<uint32_t>::max());
  EXPECT_FLOAT_EQ(animation->delay(), 0.2f);
  EXPECT_EQ(animation->frames().size(), 4u);
}

}  // namespace
}  // namespace engine
