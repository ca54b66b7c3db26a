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

#include "engine/action/action_manager.h"
#include "engine/base/task_queue.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/transition.h"
#include "engine/scene/view.h"

namespace engine {

class Renderer;

class Director {
 public:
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

  /// The single director (never destroyed, so nodes may outlive main()).
  static Director& instance();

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

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actions_; }
  EventDispatcher& getEventDispatcher() { return dispatcher_; }
  TaskQueue& getTaskQueue() { return tasks_; }

  /// Draws the running scene, or the transition in progress, as one frame.
  void draw(Renderer& renderer);

  /// Called whenever a scene starts (besides the "scene" trace event).
  void setSceneObserver(std::function<void(const SceneChange&)> observer) {
    sceneObserver_ = std::move(observer);
  }

  /// Makes the director as new: scenes, timers, actions, listeners, tasks,
  /// time and flags (tests, a second boot).
  void reset();

 private:
  Director();
  void startPendingScene();
  void finishTransition();
  void announce(const char* op, Scene& scene, Transition transition);
  void drawTransition(Renderer& renderer);

  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher dispatcher_;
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
