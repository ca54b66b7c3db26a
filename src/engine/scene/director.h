// The director: the running scene, the frame loop and the engine's
// per-frame services (scheduler, actions, input, main-thread tasks).
//
// One frame (stepFrame, a fixed 1/60 s): virtual time advances, posted tasks
// run, a pending scene change starts, timers fire, actions step, the
// transition advances (and ends). While the animation is stopped nothing
// happens. Main thread only, except totalTime() and getTaskQueue().post().
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/task_queue.h"
#include "engine/scene/node_services.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/transition.h"
#include "engine/scene/view.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;

class Director {
 public:
  /// What the engine gives its director. Non-owning: the engine owns them,
  /// and resets the director before any of them goes. The action manager and
  /// the dispatcher are the tree's ActionRunner and ListenerRegistry, handed
  /// out as themselves to callers that include their headers.
  struct Services {
    Scheduler& scheduler;
    ActionManager& actionManager;
    ActionRunner& actions;
    EventDispatcher& dispatcher;
    ListenerRegistry& listeners;
  };

  static constexpr double kFrameSeconds = 1.0 / 60.0;
  /// At most this many steps per advance() call; real time beyond it is dropped.
  static constexpr int kMaxCatchUpSteps = 5;

  /// What a scene observer is told when a scene starts.
  struct SceneChange {
    /// "run" or "replace".
    std::string op;
    /// typeName() of the new scene's first layer ("" when it has none).
    std::string layer;
    Transition transition;
  };

  /// The director of the running engine (aborts when none runs).
  static Director& instance();
  /// The director of the running engine, or null.
  static Director* current();

  explicit Director(const Services& services);
  ~Director();
  Director(const Director&) = delete;
  Director& operator=(const Director&) = delete;

  /// Shows `scene` at once without a transition (the first scene).
  void runWithScene(RefPtr<Scene> scene);
  /// Shows `scene` from the next frame, through `transition`. Asked for during
  /// a transition, it starts right after it ends; the last request wins.
  void replaceScene(RefPtr<Scene> scene, Transition transition = {});
  /// Non-owning; the director holds it.
  Scene* getRunningScene() const { return running_.get(); }
  bool isInTransition() const { return outgoing_ != nullptr; }

  void setView(RefPtr<View> view) { view_ = std::move(view); }
  View* getView() const { return view_.get(); }
  /// The view's visible size, or 960 x 540 without a view.
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;

  void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
  double getAnimationInterval() const { return animationInterval_; }
  void setDisplayStats(bool on) { displayStats_ = on; }
  bool isDisplayStats() const { return displayStats_; }
  void stopAnimation() { stopped_ = true; }
  void startAnimation() { stopped_ = false; }
  bool isAnimationStopped() const { return stopped_; }
  /// Asks the front end to end the frame loop.
  void end() { ended_ = true; }
  bool hasEnded() const { return ended_; }

  /// One fixed step of kFrameSeconds.
  void stepFrame();
  /// Adds real time and runs the whole steps it makes (at most
  /// kMaxCatchUpSteps). Returns the steps run.
  int advance(double realSeconds);
  /// Virtual seconds since boot; any thread.
  double totalTime() const { return totalTime_.load(std::memory_order_relaxed); }
  uint64_t frameCount() const { return frameCount_; }

  Scheduler& getScheduler() { return services_.scheduler; }
  ActionManager& getActionManager() { return services_.actionManager; }
  EventDispatcher& getEventDispatcher() { return services_.dispatcher; }
  TaskQueue& getTaskQueue() { return tasks_; }
  /// The services every tree this director runs reaches through its nodes.
  const NodeServices& nodeServices() const { return nodeServices_; }

  /// Draws the running scene, or the transition in progress, as one frame,
  /// and then what the top painter adds over it.
  void draw(Renderer& renderer);
  /// What the engine draws over every scene (the focus ring); null for none.
  void setTopPainter(std::function<void(Renderer&)> painter) { topPainter_ = std::move(painter); }

  /// Called whenever a scene starts (besides the "scene" trace event).
  void setSceneObserver(std::function<void(const SceneChange&)> observer) {
    sceneObserver_ = std::move(observer);
  }

  /// Makes the director as new: scenes, timers, actions, listeners, tasks,
  /// time and flags (tests, a second boot).
  void reset();

 private:
  void startPendingScene();
  void finishTransition();
  void announce(const char* op, Scene& scene, Transition transition);
  void drawTransition(Renderer& renderer);

  std::function<void(Renderer&)> topPainter_;

  Services services_;
  NodeServices nodeServices_;
  TaskQueue tasks_;
  RefPtr<View> view_;
  RefPtr<Scene> running_;
  RefPtr<Scene> outgoing_;
  RefPtr<Scene> pending_;
  Transition pendingTransition_;
  Transition transition_;
  double transitionElapsed_ = 0.0;
  double animationInterval_ = kFrameSeconds;
  double accumulator_ = 0.0;
  std::atomic<double> totalTime_{0.0};
  uint64_t frameCount_ = 0;
  bool stopped_ = false;
  bool ended_ = false;
  bool displayStats_ = false;
  std::function<void(const SceneChange&)> sceneObserver_;
};

}  // namespace engine
