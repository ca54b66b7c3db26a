// The focus ring of keyboards and gamepads. It rests on one of the running
// scene's focus targets (focus_targets.h), moves with the arrows and with
// Tab / Shift+Tab in reading order, and presses what it rests on with a
// touch that begins and ends at the target's centre, through the touch
// input like any finger, so that every handler and lock of a screen acts as
// for a touch. The number keys pick the declared choices in reading order;
// a shortcut key presses the target with the tag bound to it.
//
// The ring shows from the first focus key on and hides at the next touch;
// while it shows it follows the screen. When what it rests on is hidden or
// disabled for a while (an answered choice until the next question, a start
// button once pressed) the ring waits there unseen: nothing is pressed, and
// it shows again when that comes back, while an arrow or Tab moves on from
// where it was. A ring waiting on something else than a choice goes to the
// first choice as soon as one shows (the first question after the start). When what it rests on
// leaves the screen (a new scene) it moves to the first target in reading order; when it is covered
// (an overlay over it) to the first target of the topmost layer that has one. Every move is traced
// as a "focus" event with the target's tag, so a game played by touch alone traces none.
//
// During a scene transition focus keys are dropped, as touches are.
// Main thread only.
#pragma once

#include <map>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/focus_key.h"
#include "engine/ui/focus_targets.h"

namespace engine {

class Director;
class EventDispatcher;
class Renderer;

class FocusNavigator {
 public:
  /// Touch id of the navigator's presses; the front ends' own touches use
  /// ids from 0 up, so the two never mix.
  static constexpr int kPressTouchId = 1 << 20;

  /// Both are non-owning and must outlive the navigator (the engine's owner
  /// holds all three).
  FocusNavigator(Director& director, EventDispatcher& dispatcher);

  /// The navigator of the running engine (aborts when none runs).
  static FocusNavigator& shared();

  /// One key: moves the ring, presses, picks a choice or hands on the back
  /// key. Returns whether the key reached the game (false while input is
  /// blocked or when it led nowhere).
  bool handleKey(FocusKey key);

  /// Press as two halves, for a front end that knows when the key goes down
  /// and up (the desktop): the touch begins at pressDown() and ends at
  /// pressUp(), so a key held down holds the button. pressDown() is refused
  /// as Press would be; pressUp() without a press down does nothing.
  bool pressDown();
  void pressUp();

  /// `key` (Music, Start) presses the target with `tag` when one is there.
  void bindShortcut(FocusKey key, int tag);

  /// After every frame: the ring follows the screen (see above).
  void follow();

  /// A touch from a front end: the ring hides until the next focus key.
  void hideRing() { shown_ = false; }
  bool isRingShown() const { return shown_ && focused_ != nullptr; }

  /// The node the ring rests on, or null. Identity only: compared with the
  /// running scene's targets, never reached through, since the tree may
  /// have dropped it.
  const Node* focusedNode() const { return focused_; }

  /// The running scene's targets now (empty during a transition).
  std::vector<FocusTarget> targets() const;
  /// The target the mouse pointer at `point` would press, or null.
  Node* pressableAt(Vec2 point) const;

  /// Draws the ring over everything else (the director calls it last in
  /// every frame); it pulses gently with the director's clock.
  void paintRing(Renderer& renderer);

 private:
  enum class Whereabouts { Target, Waiting, Covered, Gone };

  void focusOn(const FocusTarget& target);
  void press(const FocusTarget& target);
  bool pressChoice(size_t index);
  bool pressShortcut(FocusKey key);
  bool move(FocusKey key);
  /// Where the focused node is now, among `targets` and in the tree.
  Whereabouts whereabouts(const std::vector<FocusTarget>& targets) const;
  /// The first target of the topmost layer of the running scene that has one.
  const FocusTarget& firstOfTopLayer(const std::vector<FocusTarget>& targets) const;

  Director& director_;
  EventDispatcher& dispatcher_;
  const Node* focused_ = nullptr;
  // Where the focused node was last seen as a target, for the arrows and
  // Tab while it waits.
  Rect lastRect_;
  // Whether the focused node is one of the declared choices.
  bool isWaitingOnChoice_ = false;
  bool shown_ = false;
  std::map<FocusKey, int> shortcuts_;
  // A press whose touch has begun and not yet ended, and where.
  bool pressHeld_ = false;
  Vec2 pressPoint_;
};

}  // namespace engine
