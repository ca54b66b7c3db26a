// A memory training running in the harness, reached through the screen table
// or directly with its right count open to tests, with the helpers its tests
// share.
#pragma once

#include <set>
#include <string>

#include "engine/base/geometry.h"
#include "game/trainings/game_jiyi.h"
#include "game_harness.h"

/// GameJiyi with the right count open to tests, so a question can be dealt
/// at any level without playing up to it.
class ProbedGameJiyi : public GameJiyi {
 public:
  using GameJiyi::setRightCount;
};

class MemoryTest : public GameHarness {
 protected:
  static constexpr int kTrainingNumber = 1;

  /// Replaces the running scene with createScreen(trainingScreen(1)) and lets it enter.
  GameJiyi* open();
  /// The same with a ProbedGameJiyi, seeded as the scene entry seeds.
  ProbedGameJiyi* openProbed();
  /// The running scene's memory layer, or null.
  GameJiyi* memory() const;

  /// Taps the start button; false when it is not shown.
  bool start() { return tap(1111); }
  /// Steps frame by frame until the choices are dealt and the question is
  /// open; false after `limit` s. The frame that opened it is the last one.
  bool stepUntilOpen(double limit = 5.0);
  /// Deals a question at the level of `rightCount` (the pending end of the
  /// memorise phase keeps its time) and steps until it is open.
  bool dealAt(ProbedGameJiyi* training, int rightCount);
  /// Taps the picture of choice `choice` at its centre.
  void tapChoice(int choice);
  /// A touch that begins at `point`, given straight to the layer's handler.
  bool touchBegins(engine::Vec2 point);
  /// World centre of a choice's picture.
  engine::Vec2 choiceCentre(int choice) const;

  /// The distinct animals in the cages of the current question.
  std::set<int> cageAnimals() const;
  std::string scoreText() const;
  std::string timeText() const;
  engine::Vec2 handPosition() const;
  int countLoggedPopups() const;
};
