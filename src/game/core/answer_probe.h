// What a training tells the autoplayer, the test harness and the focus ring:
// whether it takes an answer right now, where a right or a wrong one is
// tapped, and which nodes its choices are. Training layers implement it next
// to their engine layer base; the headless runner finds the running scene's
// first layer and asks it through dynamic_cast, and the engine's focus
// navigator finds the choices the same way (engine::FocusChoices), so the
// number keys and the ring reach every training's choices. Nothing in the
// game itself calls it.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/ui/focus_choices.h"

class AnswerProbe : public engine::FocusChoices {
 public:
  ~AnswerProbe() override = default;

  /// True while a question is open, so a tap at answerPoint() counts as an
  /// answer: the training is not over, its answer lock is clear, and it is
  /// started (the memory training opens its first question before the start).
  virtual bool acceptsAnswer() const = 0;

  /// World point (design units) of a right choice, or of a wrong one, for the
  /// current question. Only meaningful while acceptsAnswer() is true.
  virtual engine::Vec2 answerPoint(bool right) const = 0;

  /// The choice nodes of the current question, each picked by a touch at
  /// its centre. A training without a list of its own offers none to the
  /// number keys (its buttons still take the ring).
  std::vector<engine::Node*> focusChoices() const override { return {}; }
};
