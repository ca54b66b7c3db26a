/*
 * Follows scene changes through a shared log of enter, exit and release. replaceScene only records
 * a request; the next frame carries it out, either at once or as a transition in which both scenes
 * exist together. Without a transition the old scene is gone before the new one enters, with one
 * it leaves at the end. Input is dropped while a transition runs, and a request made in the
 * meantime waits until it is over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/input/event_listener_touch_one_by_one.h"
#include "engine/scene/director_fixture.h"

namespace engine {
namespace {

using testing::DirectorTest;

// A scene that writes its enter and exit into a shared log.
class LoggingScene : public Scene {
 public:
  // The log is borrowed, not owned, and is written to as late as the destructor, so it must
  // outlive the scene.
  static RefPtr<LoggingScene> create(std::string name, std::vector<std::string>* log) {
    RefPtr<LoggingScene> scene(new LoggingScene());
    scene->name_ = std::move(name);
    scene->log_ = log;
    return scene;
  }
  void onEnter() override {
    // The base call comes first, so an entry in the log means that the step has been completed.
    Scene::onEnter();
    log_->push_back(name_ + " enter");
  }
  void onExit() override {
    Scene::onExit();
    log_->push_back(name_ + " exit");
  }
  ~LoggingScene() override { log_->push_back(name_ + " released"); }

 private:
  std::string name_;
  std::vector<std::string>* log_ = nullptr;
};

// Scenes made here point into log_, so they have to be released while the fixture still exists.
class TransitionTest : public DirectorTest {
 protected:
  RefPtr<LoggingScene> make(const std::string& name) { return LoggingScene::create(name, &log_); }
  std::vector<std::string> log_;
};

constexpr Transition kPage{TransitionKind::PageTurnBackward, 0.5f};  // 30 frames

TEST_F(TransitionTest, IncomingEntersAtTheStartAndOutgoingExitsAtTheEnd) {
  director().runWithScene(make("A"));
  director().replaceScene(make("B"), kPage);
  EXPECT_EQ(log_, (std::vector<std::string>{"A enter"})) << "replace waits for the next frame";
  step(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"A enter", "B enter"}));
  EXPECT_TRUE(director().isInTransition());
  // The frame that starts the transition counts as the first of its 30: after 1 + 28 it is still
  // running, and one more ends it.
  step(28);
  EXPECT_TRUE(director().isInTransition());
  step(1);
  EXPECT_FALSE(director().isInTransition());
  EXPECT_EQ(log_, (std::vector<std::string>{"A enter", "B enter", "A exit", "A released"}));
}

// The old scene is released before the new one enters, so the new scene's onEnter cannot count on
// anything the old one owned.
TEST_F(TransitionTest, ReplaceWithoutTransitionExitsTheOldBeforeTheNewEnters) {
  director().runWithScene(make("A"));
  director().replaceScene(make("B"));
  step(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"A enter", "A exit", "A released", "B enter"}));
}

TEST_F(TransitionTest, ReplacesAskedForDuringATransitionWaitAndTheLastWins) {
  director().runWithScene(make("A"));
  director().replaceScene(make("B"), kPage);
  step(5);
  // Only one request is kept. D pushes C out at once, and C is released without ever entering.
  director().replaceScene(make("C"), kPage);
  director().replaceScene(make("D"), kPage);
  EXPECT_EQ(log_.back(), "C released") << "a superseded request is dropped";
  step(25);  // B's transition ends
  EXPECT_FALSE(director().isInTransition());
  step(1);  // D starts right after
  EXPECT_TRUE(director().isInTransition());
  // D's first frame has already run, so these 30 include one to spare. B exits here because it is
  // now the outgoing scene.
  step(30);
  EXPECT_EQ(log_, (std::vector<std::string>{"A enter", "B enter", "C released", "A exit",
                                            "A released", "D enter", "B exit", "B released"}));
}

TEST_F(TransitionTest, NoTouchOrKeyReachesEitherSceneDuringATransition) {
  int touches = 0, keys = 0;
  auto addListeners = [&](Scene* scene) {
    auto touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](const Touch&) {
      ++touches;
      return true;
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, scene);
    auto key = EventListenerKeyboard::create();
    key->onKeyPressed = [&](int) { ++keys; };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(key, scene);
  };
  director().runWithScene(make("A"));
  addListeners(director().getRunningScene());
  // Held locally so that listeners can be attached before B enters. Both scenes are therefore
  // ready to receive input, and zero counts show that the transition blocks it.
  auto b = make("B");
  addListeners(b.get());
  director().replaceScene(b, kPage);
  step(1);
  auto& input = director().getEventDispatcher();
  input.dispatchTouchBegan(0, Vec2(10, 10));
  input.dispatchKey(kKeyBack, true);
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(keys, 0);
  // The transition ended within these frames and A left with its listeners, so one touch and one
  // key are counted, not two.
  step(30);
  input.dispatchTouchBegan(0, Vec2(10, 10));
  input.dispatchKey(kKeyBack, true);
  EXPECT_EQ(touches, 1) << "only the new scene, once the transition is over";
  EXPECT_EQ(keys, 1);
}

// A handler cannot count on an ended call for each began: a transition breaks the claim. The local
// reference keeps B alive to the end, so the missing call is not due to a destroyed scene.
TEST_F(TransitionTest, TouchClaimedBeforeATransitionIsForgottenByIt) {
  director().runWithScene(make("A"));
  std::vector<std::string> phases;
  auto listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](const Touch&) {
    phases.push_back("began");
    return true;
  };
  listener->onTouchEnded = [&](const Touch&) { phases.push_back("ended"); };
  auto b = make("B");
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, b.get());
  director().replaceScene(b, kPage);
  // 31 steps are one more than B's transition takes, so the touch lands in a settled scene.
  step(31);
  auto& input = director().getEventDispatcher();
  input.dispatchTouchBegan(4, Vec2(1, 1));
  director().replaceScene(make("C"), kPage);
  step(1);
  input.dispatchTouchEnded(4, Vec2(1, 1));  // during the transition: dropped
  step(30);
  input.dispatchTouchEnded(4, Vec2(1, 1));  // after it: the claim is gone
  EXPECT_EQ(phases, std::vector<std::string>{"began"});
}

TEST_F(TransitionTest, OutgoingSceneIsPausedAndIncomingRunsDuringATransition) {
  director().runWithScene(make("A"));
  auto oldChild = Node::create();
  director().getRunningScene()->addChild(oldChild);
  int oldTicks = 0, newTicks = 0;
  oldChild->schedule([&](float) { ++oldTicks; }, 0.0f, "t");
  auto b = make("B");
  auto newChild = Node::create();
  b->addChild(newChild);
  // Scheduled before B enters, the timer waits and starts to count with its scene.
  newChild->schedule([&](float) { ++newTicks; }, 0.0f, "t");
  director().replaceScene(b, kPage);
  step(1);
  // Read after the first step, since the old scene may still tick in the frame that starts the
  // transition. The new count is only checked from below for the same reason.
  const int oldAtStart = oldTicks;
  step(10);
  EXPECT_EQ(oldTicks, oldAtStart);
  EXPECT_GE(newTicks, 10);
}

TEST_F(TransitionTest, ReplaceFromATouchHandlerIsSafe) {
  director().runWithScene(make("A"));
  auto listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](const Touch&) {
    director().replaceScene(make("B"), kPage);
    return true;
  };
  listener->onTouchEnded = [&](const Touch&) { director().replaceScene(make("C")); };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(
      listener, director().getRunningScene());
  director().getEventDispatcher().dispatchTouchBegan(1, Vec2(1, 1));
  // No frame passes between the two touches, so A is still running and its listener gets both. The
  // request for C then replaces the one for B, which never enters.
  director().getEventDispatcher().dispatchTouchEnded(1, Vec2(1, 1));
  step(100);
  EXPECT_EQ(log_.back(), "C enter");
}

TEST_F(TransitionTest, ZeroDurationOrNoneIsAnImmediateReplace) {
  for (Transition t : {Transition{TransitionKind::FadeTilesTopRight, 0.0f},
                       Transition{TransitionKind::None, 1.0f}}) {
    director().reset();
    // Cleared after the reset, because the scenes released by it still write to the log.
    log_.clear();
    director().runWithScene(make("A"));
    director().replaceScene(make("B"), t);
    // A duration of zero and the kind None each suffice for the immediate path: None ignores its 1
    // s, and the log matches a plain replace.
    step(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(log_, (std::vector<std::string>{"A enter", "A exit", "A released", "B enter"}));
  }
}

TEST_F(TransitionTest, ResetDuringATransitionReleasesBothScenes) {
  director().runWithScene(make("A"));
  director().replaceScene(make("B"), kPage);
  step(3);
  director().reset();
  // Counted rather than compared as a sequence, so the order in which reset lets go of the scenes
  // stays open.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "A released"), 1);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "B released"), 1);
}

}  // namespace
}  // namespace engine
