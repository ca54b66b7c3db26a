// The history of finished rounds, one record per round that reached the
// result popup, kept in the settings store's history beside (never in) the
// game's own keys. A record is one line of text, "time,training,right,score,
// seconds", the time local ISO 8601 with its offset, so that the day a child
// played stays the day it was where they played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SettingsStore;
}  // namespace engine

struct RoundRecord {
  /// Local time with its UTC offset: "2026-12-23T20:37:33+01:00".
  std::string playedAt;
  int training = 0;
  int rightCount = 0;
  int score = 0;
  /// The round's length.
  int seconds = 0;

  bool operator==(const RoundRecord&) const = default;
};

/// `seconds` since 1970 UTC as local ISO 8601 time with the zone's offset.
std::string localIsoTime(std::int64_t seconds);

/// The record's text in the store, and back; a text that is not one (a
/// damaged row, a later format) gives nothing.
std::string formatRoundRecord(const RoundRecord& record);
std::optional<RoundRecord> parseRoundRecord(std::string_view text);

/// Appends a record played now (the engine's wall clock). Called inside the
/// batch of the popup's flush, so that the score and its record are stored
/// together or not at all.
void appendRoundRecord(engine::SettingsStore& store, int training, int rightCount, int score,
                       int seconds);

/// Every readable record, oldest first; unreadable rows are skipped with a
/// log line each.
std::vector<RoundRecord> loadRoundHistory(const engine::SettingsStore& store);
