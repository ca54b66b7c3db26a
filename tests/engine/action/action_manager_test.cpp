/*
 * Checks how running actions are tied to their node: their order, pausing, stopping, and what
 * happens when a node or a new action comes or goes while actions are being stepped. A test puts a
 * node in the running scene, starts actions on it and advances time with step, where 60 frames
 * make one second. Positions, scales and the list of action names then show which actions moved
 * on. Nodes that count their destruction show who still owns them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/scene/director_fixture.h"

namespace engine {
namespace {

using testing::CountedNode;
using testing::DirectorTest;

class ActionManagerTest : public DirectorTest {
 protected:
  // Owns the node that a test case takes out of the scene, which would otherwise be destroyed
  // while a raw pointer to it is still in use.
  RefPtr<Node> keep_;
};

TEST_F(ActionManagerTest, RunningActionNamesListTheTypesInStartOrder) {
  Node* node = addRunningNode();
  node->runAction(RepeatForever::create(RotateTo::create(1, 90)));
  node->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([] {})}));
  node->runAction(MoveTo::create(2, Vec2(1, 1)));
  EXPECT_EQ(node->runningActionNames(),
            (std::vector<std::string>{"RepeatForever", "Sequence", "MoveTo"}));
}

TEST_F(ActionManagerTest, ActionsWaitWhileTheNodeIsNotRunningOrPaused) {
  struct Case {
    std::string name;
    std::function<Node*(DirectorTest&)> prepare;
    bool moves;
  };
  // The parameter type DirectorTest has no keep_, so the lambdas reach the fixture through this
  // capture.
  auto self = this;
  const Case cases[] = {
      {"running node moves", [self](DirectorTest&) { return self->addRunningNode(); }, true},
      {"paused node waits",
       [self](DirectorTest&) {
         Node* n = self->addRunningNode();
         n->pause();
         return n;
       },
       false},
      {"node outside any scene waits",
       [self](DirectorTest&) {
         auto n = Node::create();
         Node* raw = n.get();
         self->director().getRunningScene()->addChild(n);
         raw->removeFromParentAndCleanup(false);
         self->keep_ = n;
         return raw;
       },
       false},
  };
  // The last case asks the director for its running scene, so one has to be there first.
  runScene();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* node = c.prepare(*this);
    node->runAction(MoveTo::create(0.1f, Vec2(10, 0)));
    // The move takes 0.1 s, or 6 frames, so 10 frames are enough for it to finish if it runs at
    // all.
    step(10);
    EXPECT_EQ(node->getPositionX() == 10.0f, c.moves);
  }
}

TEST_F(ActionManagerTest, ResumeContinuesWhereThePauseStopped) {
  Node* node = addRunningNode();
  node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
  // The move covers 60 units in 60 frames, so it stands at 30 here. The 100 paused frames add
  // nothing, and the 30 frames after resume bring it to exactly 60.
  step(30);
  node->pause();
  step(100);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
  node->resume();
  step(30);
  EXPECT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionManagerTest, StopActionStopsOnlyThatOne) {
  Node* node = addRunningNode();
  auto move = node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
  node->runAction(ScaleTo::create(1.0f, 2.0f));
  step(30);
  node->stopAction(move.get());
  step(30);
  // The move was stopped halfway, at 30 of 60 units, while the scaling went on to its end.
  EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
  EXPECT_EQ(node->getScale(), 2.0f);
}

TEST_F(ActionManagerTest, StopActionByTagStopsTheTaggedAction) {
  Node* node = addRunningNode();
  auto move = MoveTo::create(1.0f, Vec2(60, 0));
  move->setTag(7);
  node->runAction(move);
  node->runAction(DelayTime::create(1.0f));
  node->stopActionByTag(7);
  // The list is read without a step in between, so stopping has to take effect at once.
  EXPECT_EQ(node->runningActionNames(), std::vector<std::string>{"DelayTime"});
}

TEST_F(ActionManagerTest, ActionStartedByACallbackStartsOnTheNextFrame) {
  Node* node = addRunningNode();
  node->runAction(CallFunc::create([node] { node->runAction(MoveTo::create(0.0f, Vec2(9, 9))); }));
  step(1);
  // Even a move of zero length must not act in the frame whose callback started it.
  EXPECT_EQ(node->getPosition(), Vec2());
  step(1);
  EXPECT_EQ(node->getPosition(), Vec2(9, 9));
}

TEST_F(ActionManagerTest, AnActionKeepsItsNodeAliveOnlyUntilTheNodeIsCleanedUp) {
  int destroyed = 0;
  {
    auto node = CountedNode::create(&destroyed);
    runScene()->addChild(node);
    // The callback holds the node: a cycle that clean-up must break.
    RefPtr<Node> held = node;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([held] { held->getTag(); })})));
  }
  // Both local references are gone by now, so the node lives on through the scene and its own
  // action.
  step(20);
  EXPECT_EQ(destroyed, 0);
  director().getRunningScene()->removeAllChildren();
  EXPECT_EQ(destroyed, 1);
}

TEST_F(ActionManagerTest, NodeDestroyedByAnotherNodesCallbackIsNeverStepped) {
  Scene* scene = runScene();
  int destroyed = 0;
  auto victim = CountedNode::create(&destroyed);
  scene->addChild(victim);
  Node* victimRaw = victim.get();
  // Gives up the test's own reference, so that the removal in the callback destroys the node at
  // once. From then on victimRaw must not be used.
  victim.reset();
  auto killer = Node::create();
  scene->addChild(killer);
  // The killer's action runs first (it got an action first) and frees the
  // victim, whose own action is then due in the same frame.
  killer->runAction(CallFunc::create([scene, victimRaw] { scene->removeChild(victimRaw); }));
  victimRaw->runAction(MoveTo::create(0.5f, Vec2(1, 1)));
  // The first frame destroys the victim, and the second would reach its action if that were still
  // listed.
  step(2);
  EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace engine
