// The engine's owner: its members are what the accessors hand out, its
// destruction ends the scenes before the services their nodes reach, and a
// fresh engine starts as new.
#include "engine/runtime/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/delay_time.h"
#include "engine/base/trace.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/res/res_test_support.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

using engine::testing::TempDir;

// Each case starts and leaves one engine running, as the test program does.
class EngineTest : public ::testing::Test {
 protected:
  void TearDown() override { Engine::start(); }

  static Engine& restart() {
    Engine::stop();
    return Engine::start();
  }
};

TEST_F(EngineTest, TheAccessorsHandOutTheRunningEnginesMembers) {
  Engine& running = restart();
  EXPECT_EQ(Engine::running(), &running);
  EXPECT_EQ(&Director::instance(), &running.director());
  EXPECT_EQ(&Director::instance().getScheduler(), &running.scheduler());
  EXPECT_EQ(&Director::instance().getActionManager(), &running.actionManager());
  EXPECT_EQ(&Director::instance().getEventDispatcher(), &running.dispatcher());
  EXPECT_EQ(&TextureCache::shared(), &running.textures());
  EXPECT_EQ(&SpriteFrameCache::shared(), &running.spriteFrames());
  EXPECT_EQ(&AnimationCache::shared(), &running.animations());
  EXPECT_EQ(&FileLoader::shared(), &running.files());
  EXPECT_EQ(&SettingsStore::shared(), &running.store());
  EXPECT_EQ(&AudioEngine::shared(), &running.audio());
  EXPECT_EQ(&HttpClient::shared(), &running.http());
  EXPECT_EQ(&HostBridge::shared(), &running.host());
}

TEST_F(EngineTest, StoppingLeavesNoEngineAndStartingAgainMakesAFreshOne) {
  Engine& first = restart();
  first.host().registerMethod("a/B", "c", "()V",
                              [](const std::vector<HostValue>&) { return HostValue{}; });
  Engine::stop();
  EXPECT_EQ(Engine::running(), nullptr);
  EXPECT_EQ(Director::current(), nullptr);
  Engine& second = Engine::start();
  EXPECT_FALSE(second.host().find("a/B", "c", "()V")) << "the old registrations went";
  EXPECT_EQ(&Engine::start(), &second) << "start() while one runs keeps it";
}

TEST_F(EngineTest, DestroyingItEndsTheScenesWhileTheirNodesStillReachTheServices) {
  Engine& running = restart();
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Node> child = Node::create();
  scene->addChild(child);
  running.director().runWithScene(scene);
  child->runAction(DelayTime::create(5.0f));
  child->schedule([](float) {}, 0.5f, "tick");
  running.dispatcher().addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(),
                                                              child.get());
  Engine::stop();
  EXPECT_FALSE(scene->isRunning());
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u) << "no engine: nothing runs";
  EXPECT_FALSE(child->isScheduled("tick"));
  // The node still alive outside any engine goes without touching one.
  child.reset();
  scene.reset();
}

TEST_F(EngineTest, AFreshEngineStartsItsClockAtZero) {
  Engine& first = restart();
  for (int i = 0; i < 30; ++i) first.director().stepFrame();
  EXPECT_GT(first.director().totalTime(), 0.0);
  Engine& second = restart();
  EXPECT_EQ(second.director().totalTime(), 0.0);
  EXPECT_EQ(second.director().frameCount(), 0u);
}

TEST_F(EngineTest, OpensTheStoreInTheWritableFolderItIsGiven) {
  TempDir dir;
  Engine& running = restart();
  running.useWritableFolder(dir.file("data"));
  ASSERT_TRUE(running.store().isOpen());
  EXPECT_EQ(running.store().path(), dir.file("data/settings.sqlite"));
  EXPECT_EQ(running.files().writablePath(), dir.file("data"));
  running.store().setInt("x", 3);
  running.useWritableFolder(dir.file("data"));
  EXPECT_EQ(SettingsStore::shared().getInt("x", 0), 3) << "the same folder keeps the store open";
}

TEST_F(EngineTest, AFreshEngineReopensTheSameFolderWithWhatWasWritten) {
  TempDir dir;
  restart().useWritableFolder(dir.file("data"));
  SettingsStore::shared().setInt("x", 4);
  Engine& second = restart();
  EXPECT_FALSE(second.store().isOpen()) << "no store until it is given its folder";
  second.useWritableFolder(dir.file("data"));
  EXPECT_EQ(SettingsStore::shared().getInt("x", 0), 4);
}

}  // namespace
}  // namespace engine
