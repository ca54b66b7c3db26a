// The screen table: each screen that is built gives a scene holding its
// layer, each one still to come logs its line and gives none, so the road
// that asked stays where it is.
#include "game/screens.h"

#include <ostream>
#include <string>

#include "app/runner/node_query.h"
#include "engine/scene/director.h"
#include "game_harness.h"

namespace {

struct ScreenCase {
  const char* name;
  Screen screen;
  ScreenArgs args;
  /// The first layer of the new scene, or null when the screen is not built.
  const char* layer;
  /// The line logged for a screen that is not built.
  const char* missingLine;
};

const ScreenCase kScreenCases[] = {
    {"Home", Screen::Home, {}, "HomeLayer", nullptr},
    {"Select", Screen::Select, {}, "LevelLayer", nullptr},
    {"Analysis", Screen::Analysis, {}, "GameFenxi", nullptr},
    {"Memory", Screen::Memory, {}, "GameJiyi", nullptr},
    {"Arithmetic", Screen::Arithmetic, {}, "ArrowLayer", nullptr},
    {"Counting", Screen::Counting, {}, "GameCount", nullptr},
    {"ResultPopup", Screen::ResultPopup, {2, 27}, "GameOver", nullptr},
    {"ScoreReport", Screen::ScoreReport, {}, "GameChengji", nullptr},
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreenTable : public GameHarness, public testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenTable, BuildsTheScreenOrLogsThatItIsNotThereYet) {
  const ScreenCase& c = GetParam();
  engine::RefPtr<engine::Scene> scene = createScreen(c.screen, c.args);
  if (c.layer == nullptr) {
    EXPECT_EQ(scene, nullptr);
    EXPECT_TRUE(logged(c.missingLine));
    const std::string before = layerName();
    EXPECT_FALSE(openScreen(c.screen, {}, c.args));
    frames(1);
    EXPECT_EQ(layerName(), before) << "the running screen stays";
    return;
  }
  ASSERT_NE(scene, nullptr);
  engine::Node* layer = app::firstLayer(scene.get());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(std::string(layer->typeName()), c.layer);

  EXPECT_TRUE(openScreen(c.screen, {}, c.args));
  frames(1);
  EXPECT_EQ(layerName(), c.layer);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenTable, testing::ValuesIn(kScreenCases),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ScreenNumbers, TheTrainingsSitInARowByTrainingNumber) {
  static_assert(trainingScreen(kTrainingAnalysis) == Screen::Analysis);
  static_assert(trainingScreen(kTrainingMemory) == Screen::Memory);
  static_assert(trainingScreen(kTrainingArithmetic) == Screen::Arithmetic);
  static_assert(trainingScreen(kTrainingCounting) == Screen::Counting);
  for (int outside : {-1, kTrainingCount, 100}) {
    EXPECT_EQ(static_cast<int>(trainingScreen(outside)), kScreenCount) << outside;
  }
}

}  // namespace
