// The game booted without a window, stepped by a virtual clock. The headless
// runner, the headless demo and the game test harness each drive one: it
// boots through bootGame() exactly as the desktop does, steps fixed frames of
// 1/60 s, feeds touches and keys through the engine's real input entry points
// and traces what the engine itself does not (overlays, the end).
//
// One at a time per process: there is one running engine.
#pragma once

#include <set>

#include "app/boot.h"
#include "engine/base/geometry.h"
#include "engine/ui/focus_key.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace app {

class HeadlessGame {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr int kTouchId = 0;

  HeadlessGame() = default;
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  /// Boots the game; false when it could not start (then stop() is done and
  /// `failure`, when given, says why).
  bool start(const BootOptions& options, BootFailure* failure = nullptr);
  /// Ends the engine (tracing "end" once) and shuts the game down. Safe twice.
  void stop(ShutdownMode mode = ShutdownMode::Exit);
  bool isStarted() const { return started_; }

  /// One frame of 1/60 s; nothing once the engine has ended. Before the
  /// frame it waits (in real time) for the answers of every HTTP request in
  /// flight, so that the frame hands them to the game.
  void stepFrame();
  void stepFrames(int count);
  /// round(seconds * 60) frames.
  void stepSeconds(double seconds);
  static int framesFor(double seconds);

  /// True once the engine ended (the game's exit path, or stop()).
  bool hasEnded() const;
  /// Ends the engine as `quit` does.
  void end();

  // Input through the director's event dispatcher, in design units.
  void tapAt(engine::Vec2 point);
  /// Begins touch kTouchId; false when a touch is already down.
  bool pressAt(engine::Vec2 point);
  /// Moves the touch that is down; false when none is.
  bool moveTo(engine::Vec2 point);
  /// Ends the touch that is down where it is; false when none is.
  bool release();
  bool isTouchDown() const { return touchDown_; }
  void keyBack();
  /// A key or pad button of the focus navigator (arrows, Tab, Enter, 1-5, M,
  /// Start); a touch hides the ring again.
  void focusKey(engine::FocusKey key);

  // The platform's lifecycle, as the application's hooks see it.
  void enterBackground();
  void enterForeground();
  /// The host's call of the exported sound-control function.
  void controlSound(int value);

  /// The running scene (nullptr when none). Non-owning.
  engine::Scene* scene() const;

  /// Traces "overlay" for each layer that has newly appeared over the
  /// running scene's first layer, and "end" once the engine has ended.
  /// Called after every frame and every input; public for the harness.
  void traceChanges();

 private:
  static constexpr long kAnswerHandOverSeconds = 5;
  void holdClockForTransfers();

  bool started_ = false;
  bool endTraced_ = false;
  bool touchDown_ = false;
  engine::Vec2 touchPoint_;
  // Identities only, compared and never dereferenced: the scene graph owns
  // the scene and its layers, which may be gone by the next look.
  const engine::Scene* watchedScene_ = nullptr;
  std::set<const engine::Node*> knownOverlays_;
};

}  // namespace app
