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
  // start() keeps an engine that is already up, so this builds one only where the body left none
  // running, as the destruction case does.
  void TearDown() override { Engine::start(); }

  // Stops first because start() would otherwise hand back the running engine with whatever earlier
  // cases left in it. A reference from an earlier call is dead once this runs.
  static Engine& restart() {
    Engine::stop();
    return Engine::start();
  }
};

TEST_F(EngineTest, TheAccessorsHandOutTheRunningEnginesMembers) {
  Engine& running = restart();
  // The comparisons are of addresses, so an accessor holding a separate object of its own would
  // fail even if the two were equal.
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
  // The registration marks the first engine: a new one may land at the same address, so a pointer
  // could not tell the two apart.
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
  // The test holds its own references, so both nodes outlive the engine and can be questioned
  // after it has gone.
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Node> child = Node::create();
  scene->addChild(child);
  running.director().runWithScene(scene);
  child->runAction(DelayTime::create(5.0f));
  child->schedule([](float) {}, 0.5f, "tick");
  // With this the child has something pending in the action manager, the scheduler and the
  // dispatcher at the moment the engine stops.
  running.dispatcher().addEventListenerWithSceneGraphPriority(EventListenerKeyboard::create(),
                                                              child.get());
  Engine::stop();
  EXPECT_FALSE(scene->isRunning());
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u) << "no engine: nothing runs";
  EXPECT_FALSE(child->isScheduled("tick"));
  // The node still alive outside any engine goes without touching one.
  child.reset();
  // Both references go before TearDown starts another engine, so any destructor this triggers runs
  // with none.
  scene.reset();
}

TEST_F(EngineTest, AFreshEngineStartsItsClockAtZero) {
  Engine& first = restart();
  // Thirty frames move the clock by about half a second, which gives the zero below something to
  // differ from.
  for (int i = 0; i < 30; ++i) first.director().stepFrame();
  EXPECT_GT(first.director().totalTime(), 0.0);
  Engine& second = restart();
  EXPECT_EQ(second.director().totalTime(), 0.0);
  EXPECT_EQ(second.director().frameCount(), 0u);
}

TEST_F(EngineTest, ItsStoreOpensOnlyWhereItIsTold) {
  TempDir dir;
  Engine& running = restart();
  running.files().setWritablePath(dir.file("data"));
  EXPECT_FALSE(SettingsStore::shared().isOpen()) << "the writable folder alone opens nothing";
  ASSERT_TRUE(running.store().open(dir.file("settings.sqlite")));
  EXPECT_EQ(SettingsStore::shared().path(), dir.file("settings.sqlite"));
}

TEST_F(EngineTest, AFreshEngineReopensTheSameFileWithWhatWasWritten) {
  TempDir dir;
  ASSERT_TRUE(restart().store().open(dir.file("settings.sqlite")));
  // Written through shared() with no explicit flush or close; the restart below must leave the
  // value in the file.
  SettingsStore::shared().setInt("x", 4);
  Engine& second = restart();
  EXPECT_FALSE(second.store().isOpen()) << "stopping closed the store";
  ASSERT_TRUE(second.store().open(dir.file("settings.sqlite")));
  // The fallback is 0, so a lost value cannot pass for the 4.
  EXPECT_EQ(SettingsStore::shared().getInt("x", 0), 4);
}

}  // namespace
}  // namespace engine
