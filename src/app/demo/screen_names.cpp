/*
 * Turns screen class names and training numbers into wording by a linear search of two constant
 * tables, each with a fallback built from the input.
 */
#include "app/demo/screen_names.h"

#include <array>
#include <string_view>

#include "game/trainings/training_info.h"

namespace app {
namespace {

struct KnownScreen {
  std::string_view typeName;
  std::string_view seen;
  std::string_view file;
};

// One row per screen class; a new screen adds its row here.
constexpr std::array<KnownScreen, 9> kScreens{{
    {"HomeLayer", "the home screen", "home"},
    {"LevelLayer", "the training select screen", "training-select"},
    {"GameCount", "the counting training", "counting-training"},
    {"GameFenxi", "the balance scales training", "scales-training"},
    {"GameJiyi", "the memory training", "memory-training"},
    {"ArrowLayer", "the arithmetic race", "arithmetic-race"},
    {"GameOver", "the result popup", "result-popup"},
    {"GameChengji", "the score report", "score-report"},
    {"(none)", "no screen", "no-screen"},
}};

struct KnownTraining {
  int number;
  std::string_view seen;
};

// The array's size is kTrainingCount: a row too many does not compile, while a missing one leaves
// a zeroed entry with number 0 and an empty name.
constexpr std::array<KnownTraining, kTrainingCount> kTrainingNames{{
    {kTrainingAnalysis, "balance scales training"},
    {kTrainingMemory, "memory training"},
    {kTrainingArithmetic, "arithmetic race"},
    {kTrainingCounting, "counting training"},
}};

}  // namespace

// An unlisted class "FooLayer" gives "the screen FooLayer" and the file part "FooLayer". The demo
// passes "(none)" when the scene has no layer, which has its own row.
ScreenName screenName(const std::string& typeName) {
  for (const KnownScreen& screen : kScreens) {
    if (screen.typeName == typeName) return {std::string(screen.seen), std::string(screen.file)};
  }
  return {"the screen " + typeName, typeName};
}

// The wording has no article, since callers put "the " before it or " button" after it.
std::string trainingName(int trainingNumber) {
  for (const KnownTraining& training : kTrainingNames) {
    if (training.number == trainingNumber) return std::string(training.seen);
  }
  return "training " + std::to_string(trainingNumber);
}

}  // namespace app
