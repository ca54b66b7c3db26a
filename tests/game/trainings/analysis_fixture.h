// An analysis training running in the harness, with the helpers its tests
// share.
#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/node.h"
#include "game/trainings/game_fenxi.h"
#include "game_harness.h"

/// GameFenxi with the right count open to tests, so a question can be built
/// at any level without playing up to it.
class ProbedGameFenxi : public GameFenxi {
 public:
  using GameFenxi::setRightCount;
};

class AnalysisTest : public GameHarness {
 protected:
  static constexpr int kTrainingNumber = 0;

  /// Replaces the running scene with createTrainingScene(0) and lets it enter.
  GameFenxi* open();
  /// The same with a ProbedGameFenxi, the generator seeded with `seed` just
  /// before the layer is built.
  ProbedGameFenxi* openProbed(long seed = 1);
  /// The running scene's analysis layer, or null.
  GameFenxi* analysis() const;

  bool start() { return tap(1111); }
  /// Taps the centre of choice `c`.
  void tapChoice(int c);

  /// A node under the training layer that counts the touches reaching it.
  void listenUnderTheLayer();
  int touchesUnderTheLayer() const { return *underTouches_; }

  std::string scoreText() const;
  std::string timeText() const;
  int countLoggedPopups() const;

 private:
  std::shared_ptr<int> underTouches_ = std::make_shared<int>(0);
};
