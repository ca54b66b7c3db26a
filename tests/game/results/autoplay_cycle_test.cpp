// `autoplay ... cycle` goes on from every result popup, so one command plays
// round after round of the built trainings.
#include <string>

#include "app/runner/node_query.h"
#include "game/menus/home_layer.h"
#include "game/results/game_over.h"
#include "results_fixture.h"

namespace {

using AutoplayCycle = ResultsTest;

int countOf(const std::vector<std::string>& lines, const std::string& prefix) {
  int count = 0;
  for (const auto& line : lines) count += line.rfind(prefix, 0) == 0;
  return count;
}

TEST_F(AutoplayCycle, PlaysRoundAfterRoundGoingOnFromEveryPopup) {
  ASSERT_TRUE(tap(HomeLayer::kSelectButtonTag));
  step(1);
  trace().clear();
  ASSERT_TRUE(tap(3));
  // A counting round is the 121 s countdown, the start and two transitions;
  // the other trainings are shorter.
  const int answers = autoplay(0.7, 3 * 125, true);
  EXPECT_GT(answers, 3 * 10);
  const auto lines = logLines();
  EXPECT_GE(countOf(lines, "GameOver::PopGameOver "), 3);
  // Every popup led on to a training; none was left by its way back.
  for (const auto& scene : sceneChanges()) {
    EXPECT_NE(scene["layer"], "LevelLayer");
    EXPECT_NE(scene["layer"], "GameChengji");
  }
  EXPECT_NE(app::Autoplayer::runningTraining(), nullptr) << layerName();
}

TEST_F(AutoplayCycle, ReplaysATrainingWhoseNextOneIsNotBuilt) {
  ASSERT_NE(popUp(3, 12), nullptr);
  trace().clear();
  autoplay(0.7, 0.5, true);
  const auto scenes = sceneChanges();
  ASSERT_EQ(scenes.size(), 1u);
  const std::string next = logged("training 0 is not available") ? "GameCount" : "GameFenxi";
  EXPECT_EQ(scenes[0]["layer"], next);
  EXPECT_EQ(scenes[0]["transition"], "progress-horizontal");
}

TEST_F(AutoplayCycle, WithoutCycleStaysOnThePopup) {
  ASSERT_TRUE(tap(HomeLayer::kSelectButtonTag));
  step(1);
  ASSERT_TRUE(tap(3));
  autoplay(0.7, 130);
  EXPECT_EQ(countOf(logLines(), "GameOver::PopGameOver 3 "), 1);
  EXPECT_EQ(layerName(), "GameOver");
}

}  // namespace
