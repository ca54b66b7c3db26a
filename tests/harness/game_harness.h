// GameHarness: a GoogleTest fixture that boots the whole game in-process the
// way the headless runner does (fresh data folder, fake host, audio on SDL's
// dummy driver, virtual clock), drives it through the real input path and
// reads back its nodes, its store and its trace.
//
//   class HomeMenuTest : public GameHarness {};
//   TEST_F(HomeMenuTest, MusicButtonSwitchesTheMusicOff) {
//     step(1);
//     ASSERT_TRUE(tap(102));
//     EXPECT_FALSE(store().getBool("backGroundMusic", true));
//   }
//
// To change the host or the screen, override configure(); it runs before the
// boot of every test. Everything is reset between tests: director, caches,
// store, host methods, game state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/boot.h"
#include "app/runner/autoplayer.h"
#include "app/runner/headless_game.h"
#include "app/runner/temp_folder.h"
#include "engine/base/geometry.h"
#include "engine/base/trace_recorder.h"

namespace engine {
class Node;
class Scene;
class SettingsStore;
}  // namespace engine

class GameHarness : public testing::Test {
 protected:
  /// A fixed start for the wall clock (2026-12-24 00:00 UTC), so the
  /// trainings' random seeds are the same on every run.
  static constexpr std::int64_t kDefaultEpoch = 1798070400;

  GameHarness();
  ~GameHarness() override;

  /// Adjust the boot before each test (host methods and answers, screen size,
  /// clock). `options.dataDir` is already the test's fresh folder.
  virtual void configure(app::BootOptions& options);

  void SetUp() override;
  void TearDown() override;

  /// Shuts the game down and boots it again on the same data folder, as a
  /// second start of the app. False when the boot failed.
  bool restart();
  bool isBooted() const { return game_.isStarted(); }

  // Input, through the engine's touch and key entry points.
  /// Taps the centre of the topmost visible node with `tag`; false when none.
  bool tap(int tag);
  void tapAt(engine::Vec2 point);
  bool press(int tag);
  bool pressAt(engine::Vec2 point);
  bool moveTo(engine::Vec2 point);
  bool release();
  void keyBack();
  void background();
  void foreground();
  void controlSound(int value);

  // Time: fixed frames of 1/60 s.
  void step(double seconds);
  void frames(int count);
  double now() const;

  // Trainings.
  bool answer(bool right, std::string* error = nullptr);
  int autoplay(double probability, double seconds, bool cycle = false);

  // Nodes of the running scene, overlays included.
  engine::Scene* scene() const;
  /// typeName() of the running scene's first layer ("" when none).
  std::string layerName() const;
  /// The topmost visible node with `tag`, or null (non-owning).
  engine::Node* find(int tag) const;
  /// Every node with `tag`, hidden ones too, in draw order (non-owning).
  std::vector<engine::Node*> findAll(int tag) const;
  /// The "node" event that `dump TAG` writes for `node`.
  nlohmann::json describe(engine::Node* node) const;

  // What the game kept and did.
  engine::SettingsStore& store() const;
  engine::TraceRecorder& trace() { return *recorder_; }
  std::vector<nlohmann::json> traceOf(std::string_view ev) const;
  /// The texts of every "log" event so far.
  std::vector<std::string> logLines() const;
  /// True when some log line contains `text` (a part of the line is enough).
  bool logged(std::string_view text) const;

  const app::BootOptions& bootOptions() const { return options_; }
  const std::string& dataDir() const { return options_.dataDir; }
  app::HeadlessGame& game() { return game_; }

 private:
  bool boot();

  std::unique_ptr<app::TempFolder> data_;
  std::unique_ptr<engine::TraceRecorder> recorder_;
  app::BootOptions options_;
  app::HeadlessGame game_;
  app::Autoplayer autoplayer_;
};
