/*
 * Sends key presses and releases through the director's event dispatcher and checks which keyboard
 * listeners hear them. A listener is tied to a node, and the place of that node in the running
 * scene decides whether and when it is called: topmost first, hidden nodes left out. The tests
 * also cover a listener that keeps keys from those below and a handler that tears down its own
 * scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/scene/director_fixture.h"

namespace engine {
namespace {

using testing::DirectorTest;

class KeyDispatchTest : public DirectorTest {};

TEST_F(KeyDispatchTest, EveryShownRunningListenerGetsTheKeyTopmostFirst) {
  Scene* scene = runScene();
  auto a = Node::create();
  auto b = Node::create();
  auto hidden = Node::create();
  // This node is added last and would be on top, so being hidden is the one thing that keeps it
  // out of the log.
  hidden->setVisible(false);
  scene->addChild(a);
  scene->addChild(b);
  scene->addChild(hidden);
  std::vector<std::string> log;
  // Registration goes a, b, hidden, yet b is expected before a: the order comes from the scene,
  // where b was added later.
  for (auto [node, name] :
       {std::pair{a.get(), "a"}, std::pair{b.get(), "b"}, std::pair{hidden.get(), "hidden"}}) {
    auto l = EventListenerKeyboard::create();
    l->onKeyPressed = [&log, n = std::string(name)](int code) {
      log.push_back(n + " down " + std::to_string(code));
    };
    l->onKeyReleased = [&log, n = std::string(name)](int code) {
      log.push_back(n + " up " + std::to_string(code));
    };
    director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
  }
  director().getEventDispatcher().dispatchKey(kKeyBack, true);
  director().getEventDispatcher().dispatchKey(kKeyBack, false);
  EXPECT_EQ(log, (std::vector<std::string>{"b down 6", "a down 6", "b up 6", "a up 6"}));
}

TEST_F(KeyDispatchTest, AListenerThatSwallowsKeysKeepsThemFromTheListenersBelow) {
  Scene* scene = runScene();
  auto below = Node::create();
  auto popup = Node::create();
  scene->addChild(below);
  scene->addChild(popup);
  std::vector<std::string> log;
  auto under = EventListenerKeyboard::create();
  under->onKeyReleased = [&log](int) { log.push_back("below"); };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(under, below.get());
  auto over = EventListenerKeyboard::create();
  over->swallowsKeys = true;
  over->onKeyReleased = [&log](int) { log.push_back("popup"); };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(over, popup.get());
  director().getEventDispatcher().dispatchKey(kKeyBack, false);
  EXPECT_EQ(log, (std::vector<std::string>{"popup"}));
  // With the popup gone from the scene its listener no longer takes part, so the next release
  // reaches the one below.
  popup->removeFromParent();
  director().getEventDispatcher().dispatchKey(kKeyBack, false);
  EXPECT_EQ(log, (std::vector<std::string>{"popup", "below"}));
}

TEST_F(KeyDispatchTest, BackKeyHandlerMayReplaceTheSceneAndRemoveItsListener) {
  Scene* scene = runScene();
  auto l = EventListenerKeyboard::create();
  int presses = 0;
  // The handler removes the listener that is being called, so the dispatcher has to cope with its
  // list changing under it.
  l->onKeyPressed = [&](int) {
    ++presses;
    director().replaceScene(Scene::create());
    director().getEventDispatcher().removeEventListenersForTarget(scene);
  };
  director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, scene);
  director().getEventDispatcher().dispatchKey(kKeyBack, true);
  // Sent before the director takes a step. The listener must already be gone, or presses would
  // reach 2.
  director().getEventDispatcher().dispatchKey(kKeyBack, true);
  step(1);
  EXPECT_EQ(presses, 1);
  // Only the addresses are compared. The new scene was created while the old one was still
  // running, so they cannot be equal.
  EXPECT_NE(director().getRunningScene(), scene);
}

}  // namespace
}  // namespace engine
