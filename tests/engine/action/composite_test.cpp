/*
 * Checks actions built from other actions: sequences, spawns and repeats. Tests start one on a
 * node in the running scene, step whole frames of 1/60 s and compare values or callback counts at
 * the frame where a part should end. Several use exact equality one frame after an inequality, so
 * an action that ends a frame early or late fails. The last test lets a callback remove what the
 * sequence depends on while that sequence is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/director_fixture.h"

namespace engine {
namespace {

using testing::DirectorTest;

class CompositeTest : public DirectorTest {};

TEST_F(CompositeTest, SequenceOfTwoScaleTosReachesEachEndValueOnItsFrame) {
  Node* node = addRunningNode();
  node->runAction(Sequence::create({ScaleTo::create(0.9f, 1.2f), ScaleTo::create(0.9f, 0.8f)}));
  // A part of 0.9 s takes 54 frames, so 53 must fall just short and the next one must hit the end
  // value exactly. The second part starts from 1.2 and ends at frame 108.
  step(53);
  EXPECT_LT(node->getScale(), 1.2f);
  step(1);  // 0.9 s
  EXPECT_EQ(node->getScale(), 1.2f);
  step(53);
  EXPECT_GT(node->getScale(), 0.8f);
  step(1);  // 1.8 s
  EXPECT_EQ(node->getScale(), 0.8f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, CallFuncInASequenceRunsOnceOnTheFrameItsTurnComes) {
  struct Case {
    std::string name;
    float delayBefore;
    int frameOfCall;
  };
  // The first step already counts as frame 1, which is where a call without delay belongs. A delay
  // of 0.025 s is 1.5 frames, so the call comes on frame 2.
  const Case cases[] = {
      {"at the start", 0.0f, 1},
      {"after 0.5 s", 0.5f, 30},
      {"after 0.8 s", 0.8f, 48},
      {"between frames: the frame that passes the delay", 0.025f, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addRunningNode();
    std::vector<uint64_t> calledOn;
    node->runAction(Sequence::create({DelayTime::create(c.delayBefore), CallFunc::create([&] {
                                        calledOn.push_back(director().frameCount());
                                      })}));
    const uint64_t start = director().frameCount();
    // The 10 frames beyond the expected one would reveal a second call.
    step(c.frameOfCall + 10);
    ASSERT_EQ(calledOn.size(), 1u);
    EXPECT_EQ(calledOn[0] - start, static_cast<uint64_t>(c.frameOfCall));
  }
}

TEST_F(CompositeTest, CompositeDurationsFollowTheirParts) {
  struct Case {
    std::string name;
    RefPtr<Action> action;
    float duration;
  };
  const Case cases[] = {
      {"sequence sums", Sequence::create({DelayTime::create(0.5f), DelayTime::create(0.25f)}),
       0.75f},
      {"spawn takes the longest", Spawn::create({DelayTime::create(0.5f), DelayTime::create(1.5f)}),
       1.5f},
      {"repeat multiplies", Repeat::create(DelayTime::create(0.25f), 4), 1.0f},
      {"empty sequence", Sequence::create({}), 0.0f},
      {"repeat zero times", Repeat::create(DelayTime::create(1.0f), 0), 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(c.action->getDuration(), c.duration);
    Node* node = addRunningNode();
    node->runAction(c.action);
    // Adding a half rounds to the nearest frame, in case the product lands just below a whole
    // number. For 0.75 s this gives 45, so the action must still run after 44 frames and be gone
    // after one more.
    const int frames = static_cast<int>(c.duration * 60.0f + 0.5f);
    step(frames > 0 ? frames - 1 : 0);
    // Actions without duration have no earlier frame in which they could be seen running.
    if (frames > 1) {
      EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    }
    step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(CompositeTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
  for (unsigned times : {1u, 2u, 5u}) {
    SCOPED_TRACE(times);
    Node* node = addRunningNode();
    int calls = 0;
    node->runAction(Repeat::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })}), times));
    // A round takes 6 frames, so the extra 30 leave room for five more rounds that must not
    // happen.
    step(static_cast<int>(times) * 6 + 30);
    EXPECT_EQ(calls, static_cast<int>(times));
  }
}

TEST_F(CompositeTest, RepeatForeverKeepsGoingWithoutLosingTime) {
  Node* node = addRunningNode();
  int calls = 0;
  node->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })})));
  // A round is 30 frames, so 600 frames hold exactly 20. If a round lost one frame at its restart,
  // it would take 31 and only 19 calls would fit.
  step(600);  // ten seconds
  EXPECT_EQ(calls, 20);
  EXPECT_EQ(node->runningActionNames(), std::vector<std::string>{"RepeatForever"});
}

TEST_F(CompositeTest, RepeatForeverOfAnInstantActionRunsItOncePerFrame) {
  Node* node = addRunningNode();
  int calls = 0;
  node->runAction(RepeatForever::create(CallFunc::create([&] { ++calls; })));
  // A round without duration uses up no time, so the repeat has to stop after one round per frame
  // instead of looping on within it.
  step(10);
  EXPECT_EQ(calls, 10);
}

TEST_F(CompositeTest, PulseOfTwoScaleTosRepeatedForEverReturnsToItsEndsEachPeriod) {
  Node* node = addRunningNode();
  node->runAction(RepeatForever::create(
      Sequence::create({ScaleTo::create(0.5f, 1.1f), ScaleTo::create(0.5f, 1.0f)})));
  // Five periods in a row would show a drift in time or scale that a single one might hide.
  for (int period = 0; period < 5; ++period) {
    step(30);
    EXPECT_FLOAT_EQ(node->getScale(), 1.1f);
    step(30);
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f);
  }
}

TEST_F(CompositeTest, SpawnMovesAndScalesAtTheSameTime) {
  Node* node = addRunningNode();
  node->runAction(Spawn::create({MoveTo::create(0.5f, Vec2(50, 0)), ScaleTo::create(1.0f, 2.0f)}));
  // After 30 frames the shorter move has ended, while the scale is halfway from 1 to 2. The spawn
  // itself lasts until its longest part is done.
  step(30);
  EXPECT_EQ(node->getPositionX(), 50.0f);
  EXPECT_NEAR(node->getScale(), 1.5f, 1e-4);
  step(30);
  EXPECT_EQ(node->getScale(), 2.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositeTest, CallbacksThatTearThingsDownDoNotBreakTheSequence) {
  struct Case {
    std::string name;
    std::function<void(Node*)> tearDown;
  };
  const Case cases[] = {
      {"removes its own node", [](Node* n) { n->removeFromParent(); }},
      {"stops every action of its node", [](Node* n) { n->stopAllActions(); }},
      {"unschedules and cleans up", [](Node* n) { n->cleanup(); }},
      {"replaces the scene", [](Node*) { Director::instance().replaceScene(Scene::create()); }},
      {"resets the director", [](Node*) { Director::instance().reset(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = addRunningNode();
    int after = 0;
    node->runAction(
        Sequence::create({CallFunc::create([&, node] { c.tearDown(node); }),
                          MoveTo::create(0.1f, Vec2(5, 5)), CallFunc::create([&] { ++after; })}));
    // A second action on the same node gives the manager something left to handle after the
    // callback has torn things down.
    node->runAction(RepeatForever::create(RotateTo::create(0.2f, 90.0f)));
    // The move after the callback needs 6 frames, so within 30 the last callback would have run if
    // the sequence had gone on.
    step(30);
    // A case may leave the director without a running scene, so a new one is started before the
    // loop goes on.
    if (!director().getRunningScene()) runScene();
    EXPECT_EQ(after, 0) << "the rest of the sequence must not run";
  }
}

}  // namespace
}  // namespace engine
