/*
 * Runs actions on a live node and compares the property they drive with hand-worked values. A node
 * comes from the fixture, gets an action, is advanced by whole frames with step and is then read
 * back. The durations are whole counts of 1/60 s frames, so a case can tell the last frame from
 * the one before it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/action/actions.h"
#include "engine/scene/director_fixture.h"

namespace engine {
namespace {

using testing::DirectorTest;

class TweenTest : public DirectorTest {};

struct TweenCase {
  std::string name;
  std::function<RefPtr<Action>()> make;
  /// Frames of 1/60 s after which the property must have its end value.
  int framesToEnd;
  std::function<float(const Node&)> read;
  float endValue;
  // The value a new node has, since the loop runs the action on an untouched node. It must differ
  // from endValue, or the check for movement says nothing.
  float startValue;
};

TEST_F(TweenTest, EachTweenReachesItsExactEndValueAfterItsDurationAndNotBefore) {
  const TweenCase cases[] = {
      {"move x", [] { return MoveTo::create(0.5f, Vec2(300, 40)); }, 30,
       [](const Node& n) { return n.getPositionX(); }, 300.0f, 0.0f},
      {"move y", [] { return MoveTo::create(1.0f, Vec2(10, -25)); }, 60,
       [](const Node& n) { return n.getPositionY(); }, -25.0f, 0.0f},
      {"scale both", [] { return ScaleTo::create(0.9f, 0.5f); }, 54,
       [](const Node& n) { return n.getScale(); }, 0.5f, 1.0f},
      {"scale y only", [] { return ScaleTo::create(0.3f, 1.0f, 2.0f); }, 18,
       [](const Node& n) { return n.getScaleY(); }, 2.0f, 1.0f},
      {"rotate", [] { return RotateTo::create(0.8f, 360.0f); }, 48,
       [](const Node& n) { return n.getRotation(); }, 360.0f, 0.0f},
      {"fade out", [] { return FadeOut::create(0.25f); }, 15,
       [](const Node& n) { return static_cast<float>(n.getOpacity()); }, 0.0f, 255.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addRunningNode();
    node->runAction(c.make());
    // Stops one frame short of the end. For the 0.5 s move that is frame 29 of 30, where x is
    // about 290: neither 0 nor 300.
    step(c.framesToEnd - 1);
    EXPECT_NE(c.read(*node), c.endValue) << "ended early";
    EXPECT_NE(c.read(*node), c.startValue) << "did not move";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The frame that writes the end value must also drop the action, so the count goes from 1 to 0
    // here.
    step(1);
    EXPECT_EQ(c.read(*node), c.endValue);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(TweenTest, MoveToIsLinearFromWhereTheNodeWasWhenItStarted) {
  Node* node = addRunningNode();
  node->setPosition(100, 0);
  node->runAction(MoveTo::create(1.0f, Vec2(200, 50)));
  // Halfway, 30 of 60 frames, x is 100 + (200 - 100) / 2 = 150. A move that began at the origin
  // would be at 100.
  step(30);
  EXPECT_NEAR(node->getPositionX(), 150.0f, 1e-3);
  EXPECT_NEAR(node->getPositionY(), 25.0f, 1e-3);
}

TEST_F(TweenTest, FadeOutStartsFromTheCurrentOpacity) {
  Node* node = addRunningNode();
  node->setOpacity(100);
  node->runAction(FadeOut::create(1.0f));
  // Half of 100 is 50; a fade that assumed full opacity would be near 127.
  step(30);
  EXPECT_EQ(node->getOpacity(), 50);
}

TEST_F(TweenTest, ZeroDurationTweenEndsOnTheFirstFrame) {
  Node* node = addRunningNode();
  node->runAction(MoveTo::create(0.0f, Vec2(7, 8)));
  EXPECT_EQ(node->getPosition(), Vec2(0, 0)) << "actions start on the next frame";
  step(1);
  EXPECT_EQ(node->getPosition(), Vec2(7, 8));
}

TEST_F(TweenTest, DelayTimeChangesNothingAndTakesItsTime) {
  Node* node = addRunningNode();
  node->runAction(DelayTime::create(0.5f));
  step(29);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  step(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(node->getPosition(), Vec2());
}

}  // namespace
}  // namespace engine
