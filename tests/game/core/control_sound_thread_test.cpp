// The host calls the sound control from its own thread, also while the game
// flips the music switch on the main thread; ThreadSanitizer runs this.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/runtime/engine.h"
#include "game/core/core_test_env.h"
#include "game/core/game_data.h"
#include "game/core/native_exports.h"
#include "game/core/sound_manager.h"

namespace {

class ControlSoundThreadTest : public CoreTestEnv {};

TEST_F(ControlSoundThreadTest, HostThreadControlsSoundWhileTheMainThreadTogglesMusic) {
  engine::AudioEngine::shared().ensureOpen();
  GameData* data = GameData::sharedGameData();
  SoundManager::sharedSoundManager()->playBackgroundMusic("snd/bg.mp3");

  std::atomic<bool> started{false};
  std::thread host([&started] {
    started = true;
    for (int i = 0; i < 200; ++i) {
      Java_com_plendorix_tindrovel_TindroActivity_ControlSound(nullptr, nullptr, i % 2);
    }
  });
  while (!started) std::this_thread::yield();
  for (int i = 0; i < 200; ++i) data->setBackGroundMusic(i % 2 == 0);
  host.join();

  EXPECT_EQ(countLogged("GameData::ControlSound  1"), 100);
  EXPECT_EQ(countLogged("GameData::ControlSound  0"), 100);
}

TEST_F(ControlSoundThreadTest, SoundControlBeforeTheStateExistsBuildsNothing) {
  std::thread host([] {
    Java_com_plendorix_tindrovel_TindroActivity_ControlSound(nullptr, nullptr, 1);
    Java_com_plendorix_tindrovel_TindroActivity_ControlSound(nullptr, nullptr, 0);
  });
  host.join();
  EXPECT_EQ(GameData::existingGameData(), nullptr);
  EXPECT_TRUE(logged("GameData::ControlSound: no game state yet, nothing to resume"));
}

TEST_F(ControlSoundThreadTest, HostThreadCallsWhileTheEngineShutsDownAreDroppedOrServed) {
  // The state's flush needs this test's store, which goes with the engine.
  GameData::purge();
  std::atomic<bool> stop{false};
  std::atomic<int> calls{0};
  std::thread host([&] {
    while (!stop.load()) {
      Java_com_plendorix_tindrovel_TindroActivity_ControlSound(nullptr, nullptr, calls % 2);
      ++calls;
    }
  });
  // Each stop destroys the audio engine while the host may be inside a call.
  for (int i = 0; i < 20; ++i) {
    const int before = calls.load();
    while (calls.load() == before) std::this_thread::yield();
    engine::Engine::stop();
    engine::Engine::start();
  }
  stop = true;
  host.join();
  // Reaching a destroyed audio engine, or none, would have ended the process.
  EXPECT_GT(calls.load(), 20);
}

TEST_F(ControlSoundThreadTest, SoundControlWithNoEngineRunningIsDropped) {
  GameData::purge();
  engine::Engine::stop();
  std::thread host(
      [] { Java_com_plendorix_tindrovel_TindroActivity_ControlSound(nullptr, nullptr, 0); });
  host.join();
  engine::Engine::start();
  EXPECT_TRUE(logged("GameData::ControlSound: the engine is not running, call dropped"));
}

}  // namespace
