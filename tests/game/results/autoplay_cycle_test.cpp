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
  ASSERT_TRUE(tap(3));
  // A round is the 121 s countdown, the start and three transitions.
  const int answers = autoplay(0.7, 3 * 125, true);
  EXPECT_GT(answers, 3 * 10);
  const auto lines = logLines();
  EXPECT_EQ(countOf(lines, "GameOver::PopGameOver 3 "), 3);
  // After counting comes analysis, not built yet: each popup then replays
  // the counting training through its badge.
  EXPECT_EQ(countOf(lines, "training 0 is not available"), 3);
  EXPECT_EQ(layerName(), "GameCount");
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
