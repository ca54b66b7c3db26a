/*
 * Sends touches through the event dispatcher and checks which listeners hear them and in what
 * order. A touch starts with dispatchTouchBegan, which asks the listeners from the topmost node
 * down; those that return true have claimed it and get its later phases, matched by touch id. A
 * claiming listener that also swallows ends the search. Further tests change nodes or listeners
 * from inside a handler, where the dispatcher must neither call what was removed nor call too
 * early what was added. Most listeners write into the fixture's log, which is then compared as a
 * whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/scene/director_fixture.h"

namespace engine {
namespace {

using testing::DirectorTest;

class TouchDispatchTest : public DirectorTest {
 protected:
  EventDispatcher& input() { return director().getEventDispatcher(); }

  /// A listener on `node` that logs "<name> <phase>" and claims when asked.
  RefPtr<EventListenerTouchOneByOne> listen(Node* node, const std::string& name, bool claims,
                                            bool swallows) {
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallows);
    // The name is captured by value because the handlers run long after this call. The return
    // value is the claim: false means that this listener gets no later phase of the touch.
    l->onTouchBegan = [this, name, claims](const Touch&) {
      log_.push_back(name + " began");
      return claims;
    };
    l->onTouchMoved = [this, name](const Touch&) { log_.push_back(name + " moved"); };
    l->onTouchEnded = [this, name](const Touch&) { log_.push_back(name + " ended"); };
    l->onTouchCancelled = [this, name](const Touch&) { log_.push_back(name + " cancelled"); };
    input().addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }

  std::vector<std::string> log_;
};

TEST_F(TouchDispatchTest, NodeDrawnOnTopIsAskedFirst) {
  Scene* scene = runScene();
  auto low = Node::create();
  auto high = Node::create();
  auto highChild = Node::create();
  // The node with the higher order is added first, so the expected result cannot come from the
  // order of adding.
  scene->addChild(high, 2);
  scene->addChild(low, 1);
  high->addChild(highChild, -1);  // drawn under `high`
  listen(low.get(), "low", false, false);
  listen(highChild.get(), "highChild", false, false);
  listen(high.get(), "high", false, false);
  listen(scene, "scene", false, false);
  // Nobody claims, so everyone is asked: high has order 2, its child at -1 lies beneath it but
  // still above low at 1, and the scene itself lies under all of them.
  input().dispatchTouchBegan(0, Vec2(5, 5));
  EXPECT_EQ(log_, (std::vector<std::string>{"high began", "highChild began", "low began",
                                            "scene began"}));
}

TEST_F(TouchDispatchTest, ClaimingAndSwallowingDecideWhoGetsTheTouch) {
  // The bottom listener does not swallow in any case; only the behaviour of the top one and the
  // bottom's claim vary.
  struct Case {
    std::string name;
    bool topClaims, topSwallows, bottomClaims;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"claimed and swallowed: the touch is the top's alone",
       true,
       true,
       true,
       {"top began", "top moved", "top ended"}},
      {"claimed without swallowing: both may claim",
       true,
       false,
       true,
       {"top began", "bottom began", "top moved", "bottom moved", "top ended", "bottom ended"}},
      {"not claimed: swallowing does not apply",
       false,
       true,
       true,
       {"top began", "bottom began", "bottom moved", "bottom ended"}},
      {"nobody claims: later events go nowhere",
       false,
       false,
       false,
       {"top began", "bottom began"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the scene and the log of the previous case must be cleared
    // before the next begins.
    director().reset();
    log_.clear();
    Scene* scene = runScene();
    auto bottom = Node::create();
    auto top = Node::create();
    scene->addChild(bottom);
    // Both nodes have the same order, so the one added later is on top.
    scene->addChild(top);
    listen(top.get(), "top", c.topClaims, c.topSwallows);
    listen(bottom.get(), "bottom", c.bottomClaims, false);
    input().dispatchTouchBegan(3, Vec2(1, 1));
    input().dispatchTouchMoved(3, Vec2(2, 2));
    input().dispatchTouchEnded(3, Vec2(2, 2));
    // In the second case both claim, so each later phase visits top and then bottom. In the third
    // the top has not claimed, so its swallow flag has no effect and the bottom gets the whole
    // touch.
    EXPECT_EQ(log_, c.expected);
  }
}

TEST_F(TouchDispatchTest, HiddenOrNotRunningNodesGetNothing) {
  struct Case {
    std::string name;
    // Applied after the listener is registered, so the state of the node has to be judged when the
    // touch arrives, not when the listener is added.
    std::function<void(Node& node, Node& parent)> setUp;
  };
  const Case cases[] = {
      {"hidden node", [](Node& n, Node&) { n.setVisible(false); }},
      {"hidden ancestor", [](Node&, Node& p) { p.setVisible(false); }},
      {"removed from the scene", [](Node&, Node& p) { p.removeFromParentAndCleanup(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    director().reset();
    log_.clear();
    Scene* scene = runScene();
    auto parent = Node::create();
    auto node = Node::create();
    parent->addChild(node);
    scene->addChild(parent);
    listen(node.get(), "node", true, true);
    // The local handles keep both nodes alive, so in the last case the node still exists but is no
    // longer part of the running scene.
    c.setUp(*node, *parent);
    input().dispatchTouchBegan(0, Vec2(1, 1));
    EXPECT_TRUE(log_.empty());
  }
}

TEST_F(TouchDispatchTest, TouchCarriesItsStartPreviousAndCurrentLocation) {
  Scene* scene = runScene();
  auto l = EventListenerTouchOneByOne::create();
  std::vector<Touch> seen;
  // Stores a copy at each phase, so that a later phase cannot change what an earlier one showed.
  l->onTouchBegan = [&](const Touch& t) {
    seen.push_back(t);
    return true;
  };
  l->onTouchMoved = [&](const Touch& t) { seen.push_back(t); };
  l->onTouchEnded = [&](const Touch& t) { seen.push_back(t); };
  input().addEventListenerWithSceneGraphPriority(l, scene);
  input().dispatchTouchBegan(7, Vec2(1, 1));
  input().dispatchTouchMoved(7, Vec2(4, 5));
  input().dispatchTouchEnded(7, Vec2(6, 5));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].id, 7);
  EXPECT_EQ(seen[2].location, Vec2(6, 5));
  // The touch goes (1,1), (4,5), (6,5). At the end the previous location is that of the move,
  // while the start is still the first point.
  EXPECT_EQ(seen[2].previousLocation, Vec2(4, 5));
  EXPECT_EQ(seen[2].startLocation, Vec2(1, 1));
  // The delta is current minus previous: (4,5) - (1,1) = (3,4).
  EXPECT_EQ(seen[1].getDelta(), Vec2(3, 4));
}

TEST_F(TouchDispatchTest, TouchesAreTrackedSeparatelyById) {
  Scene* scene = runScene();
  auto a = Node::create();
  scene->addChild(a);
  listen(a.get(), "a", true, true);
  input().dispatchTouchBegan(1, Vec2());
  // The second touch starts while the first is still down, and the same listener may claim both.
  input().dispatchTouchBegan(2, Vec2());
  input().dispatchTouchEnded(2, Vec2());
  input().dispatchTouchCancelled(1, Vec2());
  // Cancelling has ended touch 1, so this adds nothing and the log stays at four entries.
  input().dispatchTouchEnded(1, Vec2());  // already over
  EXPECT_EQ(log_, (std::vector<std::string>{"a began", "a began", "a ended", "a cancelled"}));
}

TEST_F(TouchDispatchTest, ListenerRemovedDuringADispatchIsNotCalledAgain) {
  Scene* scene = runScene();
  auto top = Node::create();
  auto bottom = Node::create();
  scene->addChild(bottom);
  scene->addChild(top);
  auto bottomListener = listen(bottom.get(), "bottom", true, false);
  auto topListener = EventListenerTouchOneByOne::create();
  topListener->onTouchBegan = [&](const Touch&) {
    // The bottom listener was registered when the dispatch began and would be next. The test still
    // holds a handle to it, so it is the dispatcher that has to notice the removal, not the object
    // being gone.
    input().removeEventListener(bottomListener.get());
    return true;
  };
  input().addEventListenerWithSceneGraphPriority(topListener, top.get());
  input().dispatchTouchBegan(0, Vec2());
  EXPECT_TRUE(log_.empty());
}

TEST_F(TouchDispatchTest, NodeRemovingItselfFromItsHandlerIsSafe) {
  Scene* scene = runScene();
  auto node = Node::create();
  scene->addChild(node);
  Node* raw = node.get();
  auto l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [raw](const Touch&) { return true; };
  l->onTouchEnded = [raw](const Touch&) { raw->removeFromParent(); };
  input().addEventListenerWithSceneGraphPriority(l, raw);
  // Gives up the test's own handle, so that removal from the scene inside the handler can destroy
  // the node while that handler is still running.
  node.reset();
  input().dispatchTouchBegan(0, Vec2());
  input().dispatchTouchEnded(0, Vec2());
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  // Taking the node out has dropped its listener as well, without a separate call.
  EXPECT_EQ(input().listenerCount(), 0u);
}

TEST_F(TouchDispatchTest, ListenerAddedDuringADispatchWaitsForTheNextTouch) {
  Scene* scene = runScene();
  auto added = EventListenerTouchOneByOne::create();
  int addedCalls = 0;
  added->onTouchBegan = [&](const Touch&) {
    ++addedCalls;
    return false;
  };
  auto l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](const Touch&) {
    // This handler runs for both touches, so the check keeps the second from registering the same
    // listener again.
    if (!added->isRegistered()) input().addEventListenerWithSceneGraphPriority(added, scene);
    return false;
  };
  input().addEventListenerWithSceneGraphPriority(l, scene);
  input().dispatchTouchBegan(0, Vec2());
  // A dispatch covers the listeners present when it began: the count is 0 after the first touch
  // and 1 after the second.
  EXPECT_EQ(addedCalls, 0);
  input().dispatchTouchBegan(0, Vec2());
  EXPECT_EQ(addedCalls, 1);
}

TEST_F(TouchDispatchTest, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
  Scene* scene = runScene();
  listen(scene, "graph", false, false);
  // "late" is registered before "early", so the numbers must decide: negative priorities run
  // before the scene graph and positive ones after it.
  for (auto [priority, name] : {std::pair{5, "late"}, std::pair{-5, "early"}}) {
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, n = std::string(name)](const Touch&) {
      log_.push_back(n);
      return false;
    };
    input().addEventListenerWithFixedPriority(l, priority);
  }
  input().dispatchTouchBegan(0, Vec2());
  EXPECT_EQ(log_, (std::vector<std::string>{"early", "graph began", "late"}));
}

TEST_F(TouchDispatchTest, DisabledListenerIsSkippedAndRegisteringTwiceIsRefused) {
  Scene* scene = runScene();
  auto l = listen(scene, "scene", true, true);
  input().addEventListenerWithSceneGraphPriority(l, scene);
  // The second registration is dropped; otherwise the listener would be called twice for one
  // touch.
  EXPECT_EQ(input().listenerCount(), 1u);
  // The listener would claim and swallow if asked, but while disabled it is not even asked.
  l->setEnabled(false);
  input().dispatchTouchBegan(0, Vec2());
  EXPECT_TRUE(log_.empty());
}

}  // namespace
}  // namespace engine
