/*
 * Runs scenes in fixed steps and draws them. advance() turns real time into stepFrame() calls, and
 * a step applies the scene change that replaceScene() left in pending_. While a transition runs,
 * outgoing_ holds the leaving scene and running_ the new one, with input blocked until
 * finishTransition(). draw() tells the two situations apart by outgoing_.
 */
#include "engine/scene/director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/current_instance.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/render/renderer.h"
#include "engine/scene/layer.h"
#include "engine/scene/transition_painter.h"

namespace engine {
namespace {

constexpr Size kDefaultVisibleSize(960.0f, 540.0f);
// Real time is cut into steps with this slack so that exactly 1/60 s of real
// time makes one step despite rounding.
constexpr double kStepTolerance = 1e-9;

void pauseTree(Node& node, Scheduler& scheduler, ActionRunner& actions) {
  scheduler.pauseTarget(&node);
  actions.pauseTarget(&node);
  for (const auto& child : node.getChildren()) pauseTree(*child, scheduler, actions);
}

// Without a Layer among the direct children, the first child's type name stands in; an empty scene
// gives an empty string.
std::string firstLayerName(const Scene& scene) {
  for (const auto& child : scene.getChildren()) {
    if (dynamic_cast<const Layer*>(child.get())) return child->typeName();
  }
  return scene.getChildren().empty() ? std::string() : scene.getChildren().front()->typeName();
}

// A kind with zero duration counts as no transition, so the scenes are swapped within one step.
bool isShown(const Transition& t) {
  return t.kind != TransitionKind::None && t.duration > 0.0f;
}

}  // namespace

Director& Director::instance() {
  return CurrentInstance<Director>::require("Director::instance");
}

Director* Director::current() {
  return CurrentInstance<Director>::get();
}

Director::Director(const Services& services)
    : services_(services), nodeServices_{services.scheduler, services.actions, services.listeners} {
  setTraceClock([this] { return totalTime(); });
}

Director::~Director() {
  // Lines traced after shut-down keep the time the game ended at.
  const double endedAt = totalTime();
  // The clock set in the constructor captures this director, so it is replaced by one that holds
  // only a copied number.
  setTraceClock([endedAt] { return endedAt; });
}

Size Director::getVisibleSize() const {
  return view_ ? view_->getVisibleSize() : kDefaultVisibleSize;
}

Vec2 Director::getVisibleOrigin() const {
  return view_ ? view_->getVisibleOrigin() : Vec2();
}

void Director::runWithScene(RefPtr<Scene> scene) {
  if (!scene) {
    log("Director::runWithScene: no scene");
    return;
  }
  if (running_ || outgoing_) {
    log("Director::runWithScene: a scene is already running; replacing it");
    replaceScene(std::move(scene));
    return;
  }
  // Set before onEnter(), so code that runs while the scene enters already finds it through
  // getRunningScene().
  running_ = scene;
  scene->onEnter();
  announce("run", *scene, Transition{});
}

void Director::replaceScene(RefPtr<Scene> scene, Transition transition) {
  if (!scene) {
    log("Director::replaceScene: no scene");
    return;
  }
  // Applied at the start of a frame, never under a traversal or a dispatch;
  // during a transition it waits for the end. The last request wins.
  pending_ = std::move(scene);
  pendingTransition_ = transition;
}

void Director::startPendingScene() {
  if (!pending_ || outgoing_) return;
  // The request leaves its fields before any scene callback runs, so a replaceScene() made from
  // onExit() or onEnter() survives for a later step.
  RefPtr<Scene> next = std::move(pending_);
  pending_.reset();
  const Transition transition = pendingTransition_;
  pendingTransition_ = Transition{};
  if (next == running_) return;
  if (!isShown(transition) || !running_) {
    // The old scene exits and is released before the new one enters; getRunningScene() is null in
    // between.
    RefPtr<Scene> old = std::move(running_);
    running_.reset();
    if (old) {
      old->onExit();
      old->cleanup();
      old.reset();
    }
    running_ = next;
    next->onEnter();
    announce("replace", *next, transition);
    return;
  }
  outgoing_ = std::move(running_);
  running_ = next;
  transition_ = transition;
  transitionElapsed_ = 0.0;
  // The leaving scene is frozen, not exited: its onExit() comes from finishTransition(), so both
  // scenes count as entered while the transition paints them.
  services_.listeners.setBlocked(true);
  pauseTree(*outgoing_, services_.scheduler, services_.actions);
  next->onEnter();
  announce("replace", *next, transition);
}

void Director::finishTransition() {
  RefPtr<Scene> old = std::move(outgoing_);
  // Cleared before the callbacks, so isInTransition() is already false inside onExit().
  outgoing_.reset();
  services_.listeners.setBlocked(false);
  if (old) {
    old->onExit();
    old->cleanup();
  }
}

void Director::announce(const char* op, Scene& scene, Transition transition) {
  SceneChange change{op, firstLayerName(scene), transition};
  if (traceEnabled()) {
    traceEvent({{"ev", "scene"},
                {"op", change.op},
                {"layer", change.layer},
                {"transition", std::string(transitionName(transition.kind))},
                {"duration", traceFloat(transition.duration)}});
  }
  if (sceneObserver_) sceneObserver_(change);
}

void Director::stepFrame() {
  if (stopped_) return;
  ++frameCount_;
  totalTime_.store(totalTime() + kFrameSeconds, std::memory_order_relaxed);
  const float dt = static_cast<float>(kFrameSeconds);
  tasks_.runPending();
  startPendingScene();
  // Actions step before timers fire: an action that a timer starts takes its
  // first step on the next frame, as one started by a touch between frames.
  services_.actions.update(dt);
  services_.scheduler.update(dt);
  if (outgoing_) {
    // The step that starts a transition also counts towards it: 0.5 s ends in its 30th step. The
    // small slack absorbs rounding in the sum.
    transitionElapsed_ += kFrameSeconds;
    if (transitionElapsed_ >= transition_.duration - 1e-6) finishTransition();
  }
}

int Director::advance(double realSeconds) {
  // Written as a negation so that NaN is turned away too.
  if (stopped_ || !(realSeconds > 0.0)) return 0;
  accumulator_ += realSeconds;
  // With 0.04 s gathered this gives floor(2.4) = 2 steps, and about 0.0067 s waits for the next
  // call.
  int steps = static_cast<int>(std::floor((accumulator_ + kStepTolerance) / kFrameSeconds));
  if (steps > kMaxCatchUpSteps) {
    // After a 0.5 s stall 30 steps are due; 5 are kept and the rest is forgotten, so the game does
    // not race to catch up.
    steps = kMaxCatchUpSteps;
    accumulator_ = 0.0;
  } else {
    // The tolerance can grant a step slightly early, which would leave a tiny negative remainder.
    accumulator_ = std::max(0.0, accumulator_ - steps * kFrameSeconds);
  }
  for (int i = 0; i < steps && !stopped_; ++i) stepFrame();
  return steps;
}

void Director::draw(Renderer& renderer) {
  const Size visible = getVisibleSize();
  renderer.beginFrame(visible, kBlack);
  if (outgoing_ && running_) {
    const float progress = transition_.duration > 0.0f
                               ? static_cast<float>(transitionElapsed_ / transition_.duration)
                               : 1.0f;
    TransitionPainter(renderer, visible).paint(transition_.kind, progress, *outgoing_, *running_);
  } else if (running_) {
    running_->visit(renderer, AffineTransform::identity(), 255);
  }
  if (topPainter_) topPainter_(renderer);
  renderer.endFrame();
}

void Director::reset() {
  pending_.reset();
  RefPtr<Scene> outgoing = std::move(outgoing_);
  outgoing_.reset();
  RefPtr<Scene> running = std::move(running_);
  running_.reset();
  for (Scene* scene : {outgoing.get(), running.get()}) {
    if (!scene) continue;
    // A scene that is not running gets only cleanup(), never an onExit() without a matching enter.
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
  }
  outgoing.reset();
  running.reset();
  // Cleared a second time because the callbacks above may have asked for another scene.
  pending_.reset();
  // The services are emptied after the scenes are torn down, so timers, actions or listeners added
  // during teardown go as well.
  services_.scheduler.unscheduleAll();
  services_.actions.removeAllActions();
  services_.listeners.removeAllEventListeners();
  services_.listeners.setBlocked(false);
  tasks_.clear();
  view_.reset();
  pendingTransition_ = Transition{};
  transition_ = Transition{};
  transitionElapsed_ = 0.0;
  animationInterval_ = kFrameSeconds;
  accumulator_ = 0.0;
  totalTime_.store(0.0);
  frameCount_ = 0;
  stopped_ = false;
  ended_ = false;
  displayStats_ = false;
  sceneObserver_ = nullptr;
}

}  // namespace engine
