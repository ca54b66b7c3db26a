// The progress chart's numbers for a made-up month of rounds: days in the
// span with their rounds, best and average, the span's own, and what falls
// outside (other trainings, older rounds, later ones, other months).
#include "game/core/progress_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

RoundRecord round(const char* date, int training, int score) {
  return {std::string(date) + "T10:00:00+01:00", training, score / 3, score, 60};
}

TEST(ShiftedDate, StepsAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(shiftedDate("2026-12-23", -29), "2026-11-24");
  EXPECT_EQ(shiftedDate("2027-01-05", -10), "2026-12-26");
  EXPECT_EQ(shiftedDate("2028-03-01", -1), "2028-02-29");
  EXPECT_EQ(shiftedDate("2027-03-01", -1), "2027-02-28");
  EXPECT_EQ(shiftedDate("2026-12-31", 1), "2027-01-01");
  for (const char* bad : {"", "2026-13-01", "2026/12/23", "20261223", "2026-12-2x"}) {
    EXPECT_EQ(shiftedDate(bad, 0), "") << bad;
  }
}

TEST(TrainingChart, AMadeUpMonthOfCounting) {
  const std::vector<RoundRecord> month = {
      round("2026-11-23", 3, 90),  // the day before the span
      round("2026-11-24", 3, 12),  // its first day
      round("2026-12-01", 3, 30), round("2026-12-01", 3, 18),
      round("2026-12-01", 3, 24), round("2026-12-01", 0, 60),  // another training, same day
      round("2026-12-10", 3, 0),  round("2026-12-23", 3, 36),
      round("2026-12-24", 3, 99),  // after today (a clock set back)
  };
  const TrainingChart chart = trainingChart(month, 3, "2026-12-23");
  ASSERT_EQ(chart.days.size(), 30u);
  EXPECT_EQ(chart.days.front().date, "2026-11-24");
  EXPECT_EQ(chart.days.back().date, "2026-12-23");
  EXPECT_EQ(chart.rounds, 6);
  EXPECT_EQ(chart.best, 36);
  EXPECT_DOUBLE_EQ(chart.average, (12 + 30 + 18 + 24 + 0 + 36) / 6.0);
  EXPECT_EQ(chart.busiestDay, 3);

  const ChartDay& first = chart.days[0];
  EXPECT_EQ(first.rounds, 1);
  EXPECT_EQ(first.best, 12);
  const ChartDay& busy = chart.days[7];
  ASSERT_EQ(busy.date, "2026-12-01");
  EXPECT_EQ(busy.rounds, 3);
  EXPECT_EQ(busy.best, 30);
  EXPECT_DOUBLE_EQ(busy.average(), 24.0);
  const ChartDay& zero = chart.days[16];
  ASSERT_EQ(zero.date, "2026-12-10");
  EXPECT_EQ(zero.rounds, 1) << "a round that scored nothing still counts";
  EXPECT_EQ(zero.best, 0);
  EXPECT_EQ(chart.days[1].rounds, 0);
  EXPECT_DOUBLE_EQ(chart.days[1].average(), 0.0);
}

TEST(TrainingChart, ATrainingNeverPlayedHasItsDaysAndNoRounds) {
  const TrainingChart chart = trainingChart({round("2026-12-01", 3, 30)}, 1, "2026-12-23");
  EXPECT_EQ(chart.days.size(), 30u);
  EXPECT_EQ(chart.rounds, 0);
  EXPECT_EQ(chart.best, 0);
  EXPECT_EQ(chart.busiestDay, 0);
}

}  // namespace
