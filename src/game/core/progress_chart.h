// What the progress screen draws for one training: its rounds of the last
// days, day by day (the rounds played, the best and the average score), and
// the best and average of the whole span. Days are the local dates the
// records carry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/round_history.h"

/// The span the progress screen shows, today included.
inline constexpr int kChartDays = 30;

struct ChartDay {
  /// "YYYY-MM-DD".
  std::string date;
  int rounds = 0;
  int best = 0;
  /// Sum of the day's scores; average() divides.
  int total = 0;
  double average() const { return rounds == 0 ? 0.0 : static_cast<double>(total) / rounds; }
};

struct TrainingChart {
  int training = 0;
  /// `dayCount` days, oldest first, the last one `today`; days without a
  /// round are there with zero rounds.
  std::vector<ChartDay> days;
  int rounds = 0;
  int best = 0;
  double average = 0.0;
  /// The largest daily round count (the height of the rounds bars).
  int busiestDay = 0;
};

/// Today's local date by the engine's wall clock, "YYYY-MM-DD".
std::string localDateToday();

/// The date `days` after (or before, when negative) `date`; "" when `date`
/// is not "YYYY-MM-DD".
std::string shiftedDate(std::string_view date, int days);

/// The chart of `training` from `records` for the `dayCount` days up to
/// `today`; records of other trainings or outside the span do not count.
TrainingChart trainingChart(const std::vector<RoundRecord>& records, int training,
                            std::string_view today, int dayCount = kChartDays);
