// Every screen of the game and the one way to reach it. The screens never
// include each other: each road (home to select, select to a training, a
// training back, a training to its result, ...) names the screen it leads to
// here, and the table in screens.cpp knows how to build it.
#pragma once

#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition.h"
#include "game/core/training_numbers.h"

/// The trainings sit in a row by training number, so trainingScreen() can
/// count from the first of them.
enum class Screen {
  Home,
  Select,
  Analysis,
  Memory,
  Arithmetic,
  Counting,
  ResultPopup,
  ScoreReport,
  /// The grown-ups' progress screen, reached from the score report.
  Progress,
};
inline constexpr int kScreenCount = 9;
// The more-games hall is no screen of its own: it is a popup that
// UIDating::PopDating lays over whatever scene runs.

/// The screen of training `number` (0 analysis, 1 memory, 2 arithmetic,
/// 3 counting). A number outside 0 to 3 names no screen of the table:
/// building it logs and gives null.
constexpr Screen trainingScreen(int number) {
  if (number < 0 || number >= kTrainingCount) return static_cast<Screen>(kScreenCount);
  return static_cast<Screen>(static_cast<int>(Screen::Analysis) + number);
}

/// What a road hands to the screen it opens; only the result popup reads it
/// (the training that ended, its score, and for the history its right count
/// and the round's length in seconds).
struct ScreenArgs {
  int trainingNumber = 0;
  int score = 0;
  int rightCount = 0;
  int roundSeconds = 0;
};

/// A new scene holding `screen`, or null when the screen cannot be built or
/// is not part of this build yet (logged either way). The caller owns it.
engine::RefPtr<engine::Scene> createScreen(Screen screen, const ScreenArgs& args = {});

/// Replaces the running scene with a new `screen` through `transition`.
/// When the screen gives no scene the running one stays; returns whether
/// the replacement was asked for.
bool openScreen(Screen screen, const engine::Transition& transition, const ScreenArgs& args = {});

/// The layout the first screen (the home menu) is built from: an asset pack
/// without it cannot start the game.
const char* firstScreenLayoutFile();

/// The pictures the first screen shows at once: its layout's and those its
/// code adds. Reads the layout quietly; for decoding them ahead.
std::vector<std::string> firstScreenPictures();
