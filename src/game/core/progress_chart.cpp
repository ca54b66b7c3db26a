/*
 * Turns the stored rounds into daily figures for one training, and does the date arithmetic this
 * needs. shiftedDate() reads a date, converts it to a day number, adds the shift and converts
 * back. trainingChart() uses it to lay out the days first, then sorts each matching record into
 * its day while keeping the totals of the whole span.
 */
#include "game/core/progress_chart.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/base/clock.h"

namespace {

constexpr std::size_t kDateLength = 10;

// The whole text has to be used up, so "1x" fails although it starts with a number.
bool readNumber(std::string_view text, int* out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's
// days_from_civil), so that day steps need no time zone.
long daysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day at the year's end. 1970-01-01 thus
  // belongs to year 1969, day 306, and the result comes out as 0.
  y -= m <= 2 ? 1 : 0;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string civilFromDays(long z) {
  z += 719468;
  // Division truncates toward zero, so a negative z is moved down first to land in the earlier
  // 400-year era.
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, so 10 and 11 are January and February, which belong to the next
  // calendar year.
  const long mp = (5 * doy + 2) / 153;
  const long d = doy - (153 * mp + 2) / 5 + 1;
  const long m = mp + (mp < 10 ? 3 : -9);
  const long y = yoe + era * 400 + (m <= 2 ? 1 : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%04ld-%02ld-%02ld", y, m, d);
  return text;
}

}  // namespace

std::string localDateToday() {
  const std::tm now = engine::localWallTime();
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.tm_year + 1900, now.tm_mon + 1,
                now.tm_mday);
  return text;
}

std::string shiftedDate(std::string_view date, int days) {
  int y = 0;
  int m = 0;
  int d = 0;
  if (date.size() != kDateLength || date[4] != '-' || date[7] != '-' ||
      !readNumber(date.substr(0, 4), &y) || !readNumber(date.substr(5, 2), &m) ||
      !readNumber(date.substr(8, 2), &d) || m < 1 || m > 12 || d < 1 || d > 31) {
    return {};
  }
  // Month and year ends need no special case here: "2026-03-01" shifted by -1 gives "2026-02-28".
  return civilFromDays(daysFromCivil(y, m, d) + days);
}

TrainingChart trainingChart(const std::vector<RoundRecord>& records, int training,
                            std::string_view today, int dayCount) {
  TrainingChart chart;
  chart.training = training;
  // Counts down so that the oldest day goes in first; the binary search below depends on that
  // order.
  for (int back = dayCount - 1; back >= 0; --back) {
    chart.days.push_back({shiftedDate(today, -back)});
  }
  // Stops when dayCount is zero or less, or when `today` was unreadable and left the dates blank.
  if (chart.days.empty() || chart.days.front().date.empty()) return chart;
  int total = 0;
  for (const RoundRecord& record : records) {
    if (record.training != training) continue;
    const std::string_view date = std::string_view(record.playedAt).substr(0, kDateLength);
    // The dates sort as text, so the span is a range of them.
    const auto day = std::lower_bound(
        chart.days.begin(), chart.days.end(), date,
        [](const ChartDay& entry, std::string_view wanted) { return entry.date < wanted; });
    // lower_bound() gives the first day not before the wanted one, so a record older than the span
    // lands on the first day and is dropped by the comparison.
    if (day == chart.days.end() || day->date != date) continue;
    // The first score is taken as it is, so a negative one does not lose to the initial 0.
    day->best = day->rounds == 0 ? record.score : std::max(day->best, record.score);
    ++day->rounds;
    day->total += record.score;
    chart.best = chart.rounds == 0 ? record.score : std::max(chart.best, record.score);
    ++chart.rounds;
    total += record.score;
    chart.busiestDay = std::max(chart.busiestDay, day->rounds);
  }
  if (chart.rounds > 0) chart.average = static_cast<double>(total) / chart.rounds;
  return chart;
}
