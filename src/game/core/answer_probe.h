// What a training tells the autoplayer and the test harness: whether it takes
// an answer right now, and where a right or a wrong one is tapped. Training
// layers implement it next to their engine layer base; the headless runner
// finds the running scene's first layer and asks it through dynamic_cast.
// Nothing in the game itself calls it.
#pragma once

#include "engine/base/geometry.h"

class AnswerProbe {
 public:
  virtual ~AnswerProbe() = default;

  /// True while a question is open, so a tap at answerPoint() counts as an
  /// answer: the training is not over, its answer lock is clear, and it is
  /// started (the memory training opens its first question before the start).
  virtual bool acceptsAnswer() const = 0;

  /// World point (design units) of a right choice, or of a wrong one, for the
  /// current question. Only meaningful while acceptsAnswer() is true.
  virtual engine::Vec2 answerPoint(bool right) const = 0;
};
