#include "engine/runtime/engine.h"

#include "engine/base/current_instance.h"

namespace engine {
namespace {

// Reachable until stop(), so a process that never stops its engine (one
// that exits from the frame loop) holds no leak; never destroyed behind the
// caller's back at exit.
Engine* runningEngine = nullptr;

}  // namespace

Engine& Engine::start() {
  if (!runningEngine) runningEngine = new Engine();
  return *runningEngine;
}

void Engine::stop() {
  delete runningEngine;
  runningEngine = nullptr;
}

Engine* Engine::running() {
  return runningEngine;
}

Engine::Engine()
    : director_(
          Director::Services{scheduler_, actionManager_, actionManager_, dispatcher_, dispatcher_}),
      http_(director_.getTaskQueue()),
      focus_(director_, dispatcher_) {
  director_.setTopPainter([this](Renderer& renderer) { focus_.paintRing(renderer); });
  makeCurrent(true);
}

Engine::~Engine() {
  // The scenes end while every service their nodes reach is still here; the
  // accessors stop handing out members before those go.
  if (!director_.hasEnded()) director_.end();
  director_.reset();
  director_.setTopPainter(nullptr);
  makeCurrent(false);
}

void Engine::makeCurrent(bool current) {
  CurrentInstance<Director>::set(current ? &director_ : nullptr);
  CurrentInstance<TextureCache>::set(current ? &textures_ : nullptr);
  CurrentInstance<SpriteFrameCache>::set(current ? &spriteFrames_ : nullptr);
  CurrentInstance<AnimationCache>::set(current ? &animations_ : nullptr);
  CurrentInstance<FileLoader>::set(current ? &files_ : nullptr);
  CurrentInstance<SettingsStore>::set(current ? &store_ : nullptr);
  // Waits for a host thread's call in progress: the audio engine is the one
  // service that other threads reach.
  AudioEngine::setRunning(current ? &audio_ : nullptr);
  CurrentInstance<HttpClient>::set(current ? &http_ : nullptr);
  CurrentInstance<HostBridge>::set(current ? &host_ : nullptr);
  CurrentInstance<FocusNavigator>::set(current ? &focus_ : nullptr);
}

}  // namespace engine
