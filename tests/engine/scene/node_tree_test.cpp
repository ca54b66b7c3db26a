/*
 * Pins down the node tree: child order, refused additions, entering and exiting as a subtree, and
 * what keeps a node alive. A subtree starts running when it is added to a running scene, so tests
 * that need live timers or actions start a scene first. CountedNode adds to an outside counter
 * when destroyed, which separates removal from release. The lifetime tests drop their local
 * references in inner blocks, as one left over would keep a node alive and spoil the count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/scene/director_fixture.h"

namespace engine {
namespace {

using testing::CountedNode;
using testing::DirectorTest;

class NodeTreeTest : public DirectorTest {};

// Reads tags in the order of the child list, so a test can compare sibling order as plain numbers.
std::vector<int> tagsOf(const Node& parent) {
  std::vector<int> tags;
  for (const auto& c : parent.getChildren()) tags.push_back(c->getTag());
  return tags;
}

// The order must not depend on z alone: with z values 1, 0, 1, 0 for tags 1 to 4, the zeros come
// first as 2, 4, then the ones as 1, 3.
TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenByOrderOfAdding) {
  struct Case {
    std::string name;
    std::vector<std::pair<int, int>> addedZAndTag;
    std::vector<int> expectedTags;
  };
  const Case cases[] = {
      {"same z keeps order of adding", {{0, 1}, {0, 2}, {0, 3}}, {1, 2, 3}},
      {"higher z after", {{5, 1}, {0, 2}, {-1, 3}}, {3, 2, 1}},
      {"ties stay stable among others", {{1, 1}, {0, 2}, {1, 3}, {0, 4}}, {2, 4, 1, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = Node::create();
    for (auto [z, tag] : c.addedZAndTag) parent->addChild(Node::create(), z, tag);
    EXPECT_EQ(tagsOf(*parent), c.expectedTags);
  }
}

TEST_F(NodeTreeTest, ChangingZReordersButKeepsOrderOfAddingAmongEquals) {
  auto parent = Node::create();
  for (int tag = 1; tag <= 3; ++tag) parent->addChild(Node::create(), 0, tag);
  parent->getChildByTag(1)->setLocalZOrder(2);
  EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 3, 1}));
  // Back at z 0, tag 1 returns to the front instead of joining the end, so the order of adding has
  // to be remembered across z changes.
  parent->getChildByTag(1)->setLocalZOrder(0);
  EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 2, 3}));
}

// A refused addition changes neither side. The cycle case needs its own check up the ancestors:
// parent has no parent, so the rule against adopting a child twice would let it through.
TEST_F(NodeTreeTest, RefusedChildrenLeaveTheTreeUnchanged) {
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  auto other = Node::create();
  other->addChild(child);                         // already has a parent
  child->addChild(parent);                        // would make a cycle
  parent->addChild(parent);                       // itself
  parent->addChild(static_cast<Node*>(nullptr));  // null
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  EXPECT_EQ(other->getChildrenCount(), 0u);
  EXPECT_EQ(child->getChildrenCount(), 0u);
  EXPECT_EQ(child->getParent(), parent.get());
}

// The tag argument may take effect only after the child is accepted; written earlier, it would
// leave 9 on a node that still belongs to the first parent.
TEST_F(NodeTreeTest, ARefusedChildKeepsItsTag) {
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child, 0, 7);
  Node::create()->addChild(child, 0, 9);  // already has a parent
  EXPECT_EQ(child->getTag(), 7);
}

TEST_F(NodeTreeTest, EnterAndExitReachTheWholeSubtree) {
  Scene* scene = runScene();
  auto a = Node::create();
  auto b = Node::create();
  a->addChild(b);
  // Having a parent is not enough to run: b waits until a itself enters the scene.
  EXPECT_FALSE(b->isRunning());
  scene->addChild(a);
  EXPECT_TRUE(a->isRunning());
  EXPECT_TRUE(b->isRunning());
  a->removeFromParent();
  EXPECT_FALSE(a->isRunning());
  EXPECT_FALSE(b->isRunning());
}

// The local references keep both nodes alive after the removal, so it is the clean-up that must
// drop their timers, actions and listeners, not their destruction. The listener count goes from
// one per node to zero.
TEST_F(NodeTreeTest, RemovalWithCleanUpDropsTimersActionsAndListenersOfTheSubtree) {
  Scene* scene = runScene();
  auto a = Node::create();
  auto b = Node::create();
  a->addChild(b);
  scene->addChild(a);
  for (Node* n : {a.get(), b.get()}) {
    n->schedule([](float) {}, 0.1f, "tick");
    n->runAction(MoveTo::create(1, Vec2(1, 1)));
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        EventListenerTouchOneByOne::create(), n);
  }
  EXPECT_EQ(director().getEventDispatcher().listenerCount(), 2u);
  a->removeFromParent();
  for (Node* n : {a.get(), b.get()}) {
    EXPECT_FALSE(n->isScheduled("tick"));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
  EXPECT_EQ(director().getEventDispatcher().listenerCount(), 0u);
}

TEST_F(NodeTreeTest, RemovalWithoutCleanUpKeepsActionsForLater) {
  Scene* scene = runScene();
  auto a = Node::create();
  scene->addChild(a);
  a->runAction(MoveTo::create(0.5f, Vec2(30, 0)));
  // Without clean-up the action stays attached but gets no time: 60 steps outside the scene leave
  // x at 0, and the 30 steps after the return cover its whole 0.5 s.
  a->removeFromParentAndCleanup(false);
  step(60);
  EXPECT_EQ(a->getPositionX(), 0.0f) << "not running: the action waits";
  scene->addChild(a);
  step(30);
  EXPECT_EQ(a->getPositionX(), 30.0f);
}

// The four counted nodes are a, its two children and its sibling. The endless timer and action on
// a must not hold it, or the count would stop short once the scene goes.
TEST_F(NodeTreeTest, ReleasingASceneReleasesEveryNodeInIt) {
  int destroyed = 0;
  {
    auto scene = Scene::create();
    auto a = CountedNode::create(&destroyed);
    a->addChild(CountedNode::create(&destroyed));
    a->addChild(CountedNode::create(&destroyed));
    scene->addChild(a);
    scene->addChild(CountedNode::create(&destroyed));
    director().runWithScene(scene);
    a->schedule([](float) {}, 0.1f, "t");
    a->runAction(RepeatForever::create(RotateTo::create(1, 90)));
  }
  step(5);
  EXPECT_EQ(destroyed, 0);
  director().replaceScene(Scene::create());
  // The replacement is carried out on the next frame, so the old scene is still held until this
  // step.
  step(1);
  EXPECT_EQ(destroyed, 4);
  EXPECT_EQ(director().getScheduler().timerCount(), 0u);
}

TEST_F(NodeTreeTest, ACallbackCanKeepARemovedNodeAlive) {
  int destroyed = 0;
  Scene* scene = runScene();
  std::function<void()> keeper;
  {
    auto node = CountedNode::create(&destroyed);
    scene->addChild(node);
    // The closure copies the counted reference and so becomes an owner. After the removal it is
    // the last one, and clearing keeper destroys the node.
    keeper = [node] { node->setTag(42); };
  }
  scene->removeAllChildren();
  EXPECT_EQ(destroyed, 0);
  keeper();
  keeper = nullptr;
  EXPECT_EQ(destroyed, 1);
}

// The exit callback changes the scene's child list while removeAllChildren is working through it,
// so that loop cannot rely on the list staying as it was. The local reference to the sibling keeps
// the bare pointer in Remover valid throughout.
TEST_F(NodeTreeTest, ChildRemovingItsSiblingOnExitIsSafe) {
  class Remover : public Node {
   public:
    Node* sibling = nullptr;
    void onExit() override {
      Node::onExit();
      if (sibling) sibling->removeFromParent();
    }
  };
  Scene* scene = runScene();
  RefPtr<Remover> remover(new Remover());
  auto sibling = Node::create();
  remover->sibling = sibling.get();
  scene->addChild(remover);
  scene->addChild(sibling);
  scene->removeAllChildren();
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(sibling->getParent(), nullptr);
}

TEST_F(NodeTreeTest, DisplayedOpacityCascadesThroughAncestors) {
  auto a = Node::create();
  auto b = Node::create();
  auto c = Node::create();
  a->addChild(b);
  b->addChild(c);
  a->setOpacity(128);
  b->setOpacity(255);
  c->setOpacity(128);
  // Opacities multiply as fractions of 255 down the tree: 128 * 255 * 128 / 255 / 255 is about
  // 64.25, giving 64. The node's own value stays 128.
  EXPECT_EQ(c->getDisplayedOpacity(), 64);
  EXPECT_EQ(b->getDisplayedOpacity(), 128);
  EXPECT_EQ(c->getOpacity(), 128);
}

TEST_F(NodeTreeTest, DefaultsMatchWhatScreensExpect) {
  auto node = Node::create();
  // -1 stands for no tag given, which leaves 0 usable as a real tag.
  EXPECT_EQ(node->getTag(), -1);
  EXPECT_EQ(node->getAnchorPoint(), Vec2(0, 0));
  EXPECT_STREQ(node->typeName(), "Node");
  EXPECT_EQ(node->pictureName(), "");
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getOpacity(), 255);
  auto scene = Scene::create();
  EXPECT_STREQ(scene->typeName(), "Scene");
  EXPECT_EQ(scene->getContentSize(), Size(960, 540));
}

}  // namespace
}  // namespace engine
