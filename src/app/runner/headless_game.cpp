#include "app/runner/headless_game.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "app/runner/node_query.h"
#include "app/runner/screenshot_file.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/event_listener_keyboard.h"
#include "engine/net/http_client.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/focus_navigator.h"
#include "game/core/native_exports.h"

namespace app {

HeadlessGame::~HeadlessGame() {
  stop();
}

bool HeadlessGame::start(const BootOptions& options, BootFailure* failure) {
  stop();
  // Screenshots of a headless game are drawn by SDL's software renderer, the
  // same pixels on every machine (and no GPU driver in the process).
  setenv("TINDROVEL_OFFSCREEN", "software", /*overwrite=*/0);
  started_ = true;
  endTraced_ = false;
  touchDown_ = false;
  watchedScene_ = nullptr;
  knownOverlays_.clear();
  // The sound device plays in real time while virtual time runs far ahead:
  // effects hold their channels in virtual time, so that which of them play
  // does not depend on the machine's speed.
  BootOptions boot = options;
  boot.effectsOnVirtualClock = true;
  if (!bootGame(boot, failure)) {
    stop();
    return false;
  }
  // Answers reach the game in the order of their requests, whichever
  // finished first: part of what makes a replay the same on every machine.
  engine::HttpClient::shared().setOrderedDelivery(true);
  // Frames of 1/60 s add up with rounding errors ("t":1.0000000000000013);
  // whole microseconds are what a reader of the trace expects to see.
  // Lines traced while the engine shuts down come after its director.
  engine::setTraceClock([] {
    const engine::Director* director = engine::Director::current();
    return director ? std::round(director->totalTime() * 1e6) / 1e6 : 0.0;
  });
  traceChanges();
  return true;
}

void HeadlessGame::stop(ShutdownMode mode) {
  if (!started_) return;
  end();
  started_ = false;
  watchedScene_ = nullptr;
  knownOverlays_.clear();
  releaseScreenshots();
  // The fresh engine's director sets the trace clock back to its own time.
  shutdownGame(mode);
}

int HeadlessGame::framesFor(double seconds) {
  return static_cast<int>(std::llround(seconds / kFrameSeconds));
}

void HeadlessGame::stepFrame() {
  if (hasEnded()) return;
  holdClockForTransfers();
  engine::Director::instance().stepFrame();
  traceChanges();
  engine::FocusNavigator::shared().follow();
}

void HeadlessGame::holdClockForTransfers() {
  // The virtual clock stands still while a transfer is in flight, so its
  // answer is handled on the frame after the request, however long the
  // server takes: the trace does not depend on the machine or the network.
  // Each transfer ends by its own time-out at the latest; the margin only
  // covers the worker's hand-over.
  if (engine::Director::instance().isAnimationStopped()) return;
  auto& http = engine::HttpClient::shared();
  if (http.inFlight() == 0) return;
  const auto limit = std::chrono::seconds(http.totalTimeoutSeconds() + kAnswerHandOverSeconds);
  if (!http.waitForAnswers(limit)) engine::log("headless: a transfer outlived its time-out");
}

void HeadlessGame::stepFrames(int count) {
  for (int i = 0; i < count && !hasEnded(); ++i) stepFrame();
}

void HeadlessGame::stepSeconds(double seconds) {
  stepFrames(framesFor(seconds));
}

bool HeadlessGame::hasEnded() const {
  return engine::Director::instance().hasEnded();
}

void HeadlessGame::end() {
  engine::Director::instance().end();
  traceChanges();
}

void HeadlessGame::tapAt(engine::Vec2 point) {
  engine::FocusNavigator::shared().hideRing();
  auto& input = engine::Director::instance().getEventDispatcher();
  input.dispatchTouchBegan(kTouchId, point);
  input.dispatchTouchEnded(kTouchId, point);
  traceChanges();
}

bool HeadlessGame::pressAt(engine::Vec2 point) {
  if (touchDown_) return false;
  touchDown_ = true;
  touchPoint_ = point;
  engine::FocusNavigator::shared().hideRing();
  engine::Director::instance().getEventDispatcher().dispatchTouchBegan(kTouchId, point);
  traceChanges();
  return true;
}

bool HeadlessGame::moveTo(engine::Vec2 point) {
  if (!touchDown_) return false;
  touchPoint_ = point;
  engine::Director::instance().getEventDispatcher().dispatchTouchMoved(kTouchId, point);
  traceChanges();
  return true;
}

bool HeadlessGame::release() {
  if (!touchDown_) return false;
  touchDown_ = false;
  engine::Director::instance().getEventDispatcher().dispatchTouchEnded(kTouchId, touchPoint_);
  traceChanges();
  return true;
}

void HeadlessGame::keyBack() {
  auto& input = engine::Director::instance().getEventDispatcher();
  input.dispatchKey(engine::kKeyBack, true);
  input.dispatchKey(engine::kKeyBack, false);
  traceChanges();
}

void HeadlessGame::focusKey(engine::FocusKey key) {
  engine::FocusNavigator::shared().handleKey(key);
  traceChanges();
}

void HeadlessGame::enterBackground() {
  if (auto* application = engine::Application::instance()) application->onEnterBackground();
  traceChanges();
}

void HeadlessGame::enterForeground() {
  if (auto* application = engine::Application::instance()) application->onEnterForeground();
  traceChanges();
}

void HeadlessGame::controlSound(int value) {
  Java_com_plendorix_tindrovel_TindroActivity_ControlSound(nullptr, nullptr, value);
  traceChanges();
}

engine::Scene* HeadlessGame::scene() const {
  return runningScene();
}

void HeadlessGame::traceChanges() {
  if (!started_) return;
  if (hasEnded()) {
    if (!endTraced_) engine::traceEvent({{"ev", "end"}});
    endTraced_ = true;
    return;
  }
  engine::Scene* current = runningScene();
  if (current != watchedScene_) {
    watchedScene_ = current;
    knownOverlays_.clear();
  }
  if (!current) return;
  // Layers over the scene's first layer are overlays: the game adds them to
  // a scene (at build time or later) with a fixed z-order.
  const engine::Node* first = firstLayer(current);
  std::set<const engine::Node*> present;
  for (const auto& child : current->getChildren()) {
    const engine::Node* node = child.get();
    if (node == first || !dynamic_cast<const engine::Layer*>(node)) continue;
    present.insert(node);
    if (!knownOverlays_.contains(node)) {
      engine::traceEvent(
          {{"ev", "overlay"}, {"name", node->typeName()}, {"z", node->getLocalZOrder()}});
    }
  }
  knownOverlays_ = std::move(present);
}

}  // namespace app
