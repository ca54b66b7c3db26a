// One frame of a busy scene through the engine (timers, actions, draw
// traversal) against a hand-written flat loop doing the same arithmetic on
// plain arrays. Run both in one process and compare: the engine's frame
// should cost at most three times the flat loop's.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/render/null_renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

using namespace engine;

// The engine this program's frames run in, as the game's would.
[[maybe_unused]] Engine& running = Engine::start();

constexpr int kLayers = 10;
constexpr int kSpritesPerLayer = 99;  // + scene and layers: about 1,000 nodes
constexpr int kMovingSprites = 200;
constexpr int kTimers = 50;
constexpr float kLeg = 1.0f;  // seconds per leg of the back-and-forth moves
constexpr float kFrame = 1.0f / 60.0f;

Vec2 homeOf(int i) {
  return Vec2(static_cast<float>(i % 32) * 30.0f, static_cast<float>(i / 32) * 17.0f);
}

void buildScene(int* ticks) {
  Director& director = Director::instance();
  director.reset();
  auto texture = Texture::create(32, 32, {}, "bench.png");
  auto scene = Scene::create();
  int index = 0;
  for (int l = 0; l < kLayers; ++l) {
    auto layer = Layer::create();
    layer->setPosition(static_cast<float>(l), 0.0f);
    scene->addChild(layer, l);
    for (int s = 0; s < kSpritesPerLayer; ++s, ++index) {
      auto sprite = Sprite::createWithTexture(texture);
      sprite->setPosition(homeOf(index));
      sprite->setRotation(static_cast<float>(index % 7) * 10.0f);
      sprite->setScale(0.5f + static_cast<float>(index % 3) * 0.25f);
      layer->addChild(sprite, index % 4);
      if (index < kMovingSprites) {
        const Vec2 home = homeOf(index);
        sprite->runAction(RepeatForever::create(Sequence::create(
            {MoveTo::create(kLeg, home + Vec2(40, 20)), MoveTo::create(kLeg, home)})));
      }
      if (index < kTimers) {
        sprite->schedule([ticks](float) { ++*ticks; }, 0.1f, "tick");
      }
    }
  }
  director.runWithScene(scene);
}

void EngineFrame(benchmark::State& state) {
  setLogToStderr(false);
  int ticks = 0;
  buildScene(&ticks);
  NullRenderer renderer;
  renderer.setRecording(false);
  Director& director = Director::instance();
  for (auto _ : state) {
    director.stepFrame();
    director.draw(renderer);
    benchmark::DoNotOptimize(renderer.quadCount());
  }
  benchmark::DoNotOptimize(ticks);
  state.counters["quads"] = renderer.quadCount();
  director.reset();
}
BENCHMARK(EngineFrame);

// The same work on plain arrays: back-and-forth moves as tweens, interval
// timers with carried time, and one world transform and quad per sprite.
struct FlatScene {
  std::vector<Vec2> position, home;
  std::vector<float> rotation, scale, legElapsed;
  std::vector<int> leg;
  std::vector<double> timerDue;
  int ticks = 0;
  RefPtr<Texture> texture = Texture::create(32, 32, {}, "bench.png");
};

void FlatFrame(benchmark::State& state) {
  constexpr int n = kLayers * kSpritesPerLayer;
  FlatScene f;
  for (int i = 0; i < n; ++i) {
    f.home.push_back(homeOf(i));
    f.position.push_back(homeOf(i));
    f.rotation.push_back(static_cast<float>(i % 7) * 10.0f);
    f.scale.push_back(0.5f + static_cast<float>(i % 3) * 0.25f);
  }
  f.legElapsed.assign(kMovingSprites, 0.0f);
  f.leg.assign(kMovingSprites, 0);
  f.timerDue.assign(kTimers, 0.1);
  NullRenderer renderer;
  renderer.setRecording(false);
  for (auto _ : state) {
    for (int i = 0; i < kTimers; ++i) {
      f.timerDue[i] -= kFrame;
      while (f.timerDue[i] <= 1e-6) {
        ++f.ticks;
        f.timerDue[i] += 0.1;
      }
    }
    for (int i = 0; i < kMovingSprites; ++i) {
      f.legElapsed[i] += kFrame;
      if (f.legElapsed[i] >= kLeg) {
        f.legElapsed[i] -= kLeg;
        f.leg[i] ^= 1;
      }
      const Vec2 away = f.home[i] + Vec2(40, 20);
      const Vec2 from = f.leg[i] ? away : f.home[i];
      const Vec2 to = f.leg[i] ? f.home[i] : away;
      f.position[i] = from + (to - from) * (f.legElapsed[i] / kLeg);
    }
    renderer.beginFrame(Size(960, 540), kBlack);
    for (int i = 0; i < n; ++i) {
      const float layerX = static_cast<float>(i / kSpritesPerLayer);
      AffineTransform m = AffineTransform::rotationClockwise(f.rotation[i])
                              .after(AffineTransform::scaling(f.scale[i], f.scale[i]));
      const Vec2 shift = m.applyVector(Vec2(16, 16));
      m.tx = f.position[i].x - shift.x;
      m.ty = f.position[i].y - shift.y;
      TexturedQuad quad;
      quad.texture = f.texture.get();
      quad.source = Rect(0, 0, 32, 32);
      quad.local = Rect(0, 0, 32, 32);
      quad.toDesign = AffineTransform::translation(layerX, 0).after(m);
      renderer.drawQuad(quad);
    }
    renderer.endFrame();
    benchmark::DoNotOptimize(renderer.quadCount());
  }
  benchmark::DoNotOptimize(f.ticks);
  state.counters["quads"] = renderer.quadCount();
}
BENCHMARK(FlatFrame);

}  // namespace

BENCHMARK_MAIN();
