/*
 * Drives node timers through the director's frame steps, 60 to the second, and counts their fires.
 * Time counts for a timer while its node is in the running scene and not paused. The callbacks
 * write to locals, so a timer must not fire once its counter is gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/director_fixture.h"

namespace engine {
namespace {

using testing::CountedNode;
using testing::DirectorTest;

class NodeTimerTest : public DirectorTest {};

TEST_F(NodeTimerTest, TimersRunOnlyWhileTheNodeIsRunningAndNotPaused) {
  struct Case {
    std::string name;
    bool inScene;
    bool paused;
    int expected;
  };
  const Case cases[] = {
      {"running", true, false, 3},
      {"paused", true, true, 0},
      {"never entered", false, false, 0},
  };
  runScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto node = Node::create();
    if (c.inScene) director().getRunningScene()->addChild(node);
    if (c.paused) node->pause();
    int fires = 0;
    node->schedule([&](float) { ++fires; }, 1.0f, "tick");
    step(180);
    EXPECT_EQ(fires, c.expected);
    // The first node stays in the scene during the later cases, while its callback refers to this
    // pass's counter.
    node->unscheduleAllCallbacks();
  }
}

TEST_F(NodeTimerTest, ScheduleOnceFiresAfterItsDelayAndIsThenGone) {
  Node* node = addRunningNode();
  int fires = 0;
  node->scheduleOnce([&](float) { ++fires; }, 0.8f, "next");
  EXPECT_TRUE(node->isScheduled("next"));
  // 0.8 s is 48 frames, so the 47th must not fire yet.
  step(47);
  EXPECT_EQ(fires, 0);
  step(1);
  EXPECT_EQ(fires, 1);
  EXPECT_FALSE(node->isScheduled("next"));
  step(120);
  EXPECT_EQ(fires, 1);
}

TEST_F(NodeTimerTest, UnscheduleStopsTheTimer) {
  Node* node = addRunningNode();
  int fires = 0;
  node->schedule([&](float) { ++fires; }, 0.5f, "t");
  step(30);
  node->unschedule("t");
  step(120);
  EXPECT_EQ(fires, 1);
}

TEST_F(NodeTimerTest, TimerThatRemovesItsOwnNodeIsSafe) {
  int destroyed = 0;
  Scene* scene = runScene();
  {
    auto node = CountedNode::create(&destroyed);
    scene->addChild(node);
    Node* raw = node.get();
    // A bare pointer is captured so that the timer does not own the node. After this block the
    // scene is its owner, and the callback takes that owner away while the timer is still firing.
    node->schedule([raw](float) { raw->removeFromParent(); }, 0.1f, "bye");
  }
  step(60);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(NodeTimerTest, PauseAndResumeHoldTheTimerInPlace) {
  Node* node = addRunningNode();
  int fires = 0;
  node->schedule([&](float) { ++fires; }, 1.0f, "t");
  // These 30 frames must survive the pause: with the 30 after it they make up the full second.
  step(30);
  node->pause();
  step(300);
  node->resume();
  EXPECT_EQ(fires, 0);
  step(30);
  EXPECT_EQ(fires, 1);
}

}  // namespace
}  // namespace engine
