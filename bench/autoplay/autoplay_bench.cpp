// A whole training of each kind played by autoplay for its time limit (120 s
// of counting, 60 s of the others), headless and without screenshots,
// against real time: it must run at least 2,000 times faster. The game is
// booted outside the measured part; the way to the training (home menu,
// training select, the training's button) is taken when those screens
// exist, else the training's scene is opened directly. A training that is
// not built yet is skipped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/runner/autoplayer.h"
#include "app/runner/headless_game.h"
#include "app/runner/node_query.h"
#include "app/runner/temp_folder.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/menus/home_layer.h"
#include "game/screens.h"
#include "game/trainings/training_info.h"

namespace {

constexpr double kRequiredSpeedUp = 2000;

void openIfShown(app::HeadlessGame& game, int tag) {
  if (engine::Node* button = app::findTopmostVisible(game.scene(), tag)) {
    game.tapAt(app::worldCentre(button));
    game.stepSeconds(1.2);
  }
}

std::string layerName(app::HeadlessGame& game) {
  engine::Node* layer = app::firstLayer(game.scene());
  return layer ? layer->typeName() : "(none)";
}

void BM_AutoplayTraining(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  const double trainingSeconds = kTrainings[static_cast<size_t>(number)].timeLimitSeconds;
  double slowest = 0;
  int answers = 0;
  std::string played;
  for (auto _ : state) {
    app::TempFolder data("tindrovel-bench-");
    app::BootOptions boot;
    boot.dataDir = data.path();
    boot.audioDriver = "dummy";
    boot.clockEpoch = 1798070400;
    app::HeadlessGame game;
    if (!game.start(boot)) {
      state.SkipWithError("the game did not boot");
      break;
    }
    openIfShown(game, HomeLayer::kSelectButtonTag);
    // The select screen's training buttons carry the training numbers.
    openIfShown(game, number);
    if (!app::Autoplayer::runningTraining()) {
      if (auto scene = createScreen(trainingScreen(number))) {
        engine::Director::instance().replaceScene(scene);
        game.stepSeconds(1.2);
      }
    }
    played = layerName(game);
    if (!app::Autoplayer::runningTraining()) {
      state.SkipWithError("this training is not built yet");
      game.stop(app::ShutdownMode::NextBoot);
      break;
    }
    app::Autoplayer player(game);

    const auto start = std::chrono::steady_clock::now();
    answers = player.autoplay(1.0, trainingSeconds);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());
    if (elapsed.count() > slowest) slowest = elapsed.count();
    game.stop(app::ShutdownMode::NextBoot);
  }
  if (slowest <= 0) return;
  const double speedUp = trainingSeconds / slowest;
  state.counters["speed_up"] = speedUp;
  state.counters["answers"] = answers;
  state.SetLabel(played);
  std::printf("autoplay of %.0f s on %s: %.0f times real time at the slowest (required %.0f): %s\n",
              trainingSeconds, played.c_str(), speedUp, kRequiredSpeedUp,
              speedUp >= kRequiredSpeedUp ? "within budget" : "TOO SLOW");
}
BENCHMARK(BM_AutoplayTraining)
    ->ArgName("training")
    ->DenseRange(0, kTrainingCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::setLogToStderr(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
