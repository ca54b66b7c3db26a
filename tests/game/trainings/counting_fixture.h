// A counting training running in the harness, reached directly through its
// scene entry, with the helpers its tests share.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "game/trainings/game_count.h"
#include "game_harness.h"

/// GameCount with the right count open to tests, so a question can be built
/// at any level without playing up to it.
class ProbedGameCount : public GameCount {
 public:
  using GameCount::setRightCount;
};

class CountingTest : public GameHarness {
 protected:
  static constexpr int kTrainingNumber = 3;

  /// Replaces the running scene with createScreen(trainingScreen(3)) and lets it enter.
  GameCount* open();
  /// The same with a ProbedGameCount, seeded as the scene entry seeds.
  ProbedGameCount* openProbed();
  /// The running scene's counting layer, or null.
  GameCount* counting() const;

  /// Taps the start button; false when it is not shown.
  bool start() { return tap(1111); }
  /// Steps frames until the training takes an answer; false after `limit` s.
  bool stepUntilAnswerable(double limit = 15.0);
  /// Steps up to the beginning of the next whole second of the wall clock.
  void stepToNextWholeSecond();
  /// Taps the answer button of `number` (0 to 9) at its centre.
  bool tapAnswer(int number);

  std::string scoreText() const;
  std::string timeText() const;
  /// Host calls of "info" (advertising codes) so far, their argument each.
  std::vector<int> adCodes() const;
  int countLoggedPopups() const;
};
