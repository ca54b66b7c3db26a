/*
 * Writes finished rounds as comma-separated lines in the settings store and reads them back.
 * appendRoundRecord() stamps a round with the current time and stores its formatted text;
 * loadRoundHistory() passes each stored row through parseRoundRecord(). Formatting and parsing
 * have to agree on the field order and count, or rows already stored will be skipped or misread.
 */
#include "game/core/round_history.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/store/settings_store.h"

namespace {

constexpr char kSeparator = ',';
constexpr std::size_t kFieldCount = 5;
// "YYYY-MM-DDTHH:MM:SS+HH:MM"
constexpr std::size_t kIsoTimeLength = 25;

bool parseInt(std::string_view text, int* out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  // Text left over after the number makes the field invalid, so "12a" is refused instead of being
  // read as 12.
  return ec == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> splitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(kSeparator, start);
    // With no comma left, npos as the length takes the rest of the text. Empty fields are kept:
    // "a,,b" gives three fields, and a trailing comma adds an empty last one.
    fields.push_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

bool looksLikeIsoTime(std::string_view text) {
  // The length test comes first because the switch below relies on fixed positions. Only the shape
  // is checked, not whether a month or an hour is in range.
  if (text.size() != kIsoTimeLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digit = c >= '0' && c <= '9';
    switch (i) {
      case 4:
      case 7:
        if (c != '-') return false;
        break;
      case 10:
        if (c != 'T') return false;
        break;
      case 13:
      case 16:
      case 22:
        if (c != ':') return false;
        break;
      case 19:
        if (c != '+' && c != '-') return false;
        break;
      default:
        if (!digit) return false;
    }
  }
  return true;
}

}  // namespace

std::string localIsoTime(std::int64_t seconds) {
  const auto t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC, so it is negative to the west.
  const long offsetMinutes = local.tm_gmtoff / 60;
  // The sign is printed separately, so the remainder must not be negative: -210 minutes becomes
  // '-', 210 / 60 = 3 and 210 % 60 = 30, shown as "-03:30".
  const long shown = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec, offsetMinutes < 0 ? '-' : '+', shown / 60, shown % 60);
  return text;
}

std::string formatRoundRecord(const RoundRecord& record) {
  std::string out = record.playedAt;
  // This order is the stored format, and parseRoundRecord() reads the fields by the same
  // positions.
  for (int value : {record.training, record.rightCount, record.score, record.seconds}) {
    out += kSeparator;
    out += std::to_string(value);
  }
  return out;
}

std::optional<RoundRecord> parseRoundRecord(std::string_view text) {
  const std::vector<std::string_view> fields = splitFields(text);
  // The time itself contains no comma, so a good row always splits into one time and four numbers.
  if (fields.size() != kFieldCount || !looksLikeIsoTime(fields[0])) return std::nullopt;
  RoundRecord record;
  record.playedAt = std::string(fields[0]);
  if (!parseInt(fields[1], &record.training) || !parseInt(fields[2], &record.rightCount) ||
      !parseInt(fields[3], &record.score) || !parseInt(fields[4], &record.seconds)) {
    return std::nullopt;
  }
  return record;
}

void appendRoundRecord(engine::SettingsStore& store, int training, int rightCount, int score,
                       int seconds) {
  // The record is filled by position, so the values must follow the order of RoundRecord's
  // members; swapped integers would still compile.
  store.appendHistory(formatRoundRecord(
      {localIsoTime(engine::wallClockSeconds()), training, rightCount, score, seconds}));
}

std::vector<RoundRecord> loadRoundHistory(const engine::SettingsStore& store) {
  std::vector<RoundRecord> records;
  const std::vector<std::string> rows = store.history();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (std::optional<RoundRecord> record = parseRoundRecord(rows[i])) {
      records.push_back(std::move(*record));
    } else {
      // The logged number counts from 1, as i starts at 0.
      engine::log("history: record %zu is not a round, skipped", i + 1);
    }
  }
  return records;
}
