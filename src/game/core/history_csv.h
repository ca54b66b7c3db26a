// The history as a CSV file for grown-ups (RFC 4180: a header line, fields
// quoted when they hold a comma, a quote or a line break, lines ended by
// CRLF), the same text for the command line's export and the progress
// screen's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/round_history.h"

/// The training's name in the file ("analysis", "memory", "arithmetic",
/// "counting"); a number outside them as its digits.
std::string trainingName(int training);

/// `field` as an RFC 4180 field: as it is, or quoted with its quotes doubled.
std::string csvField(std::string_view field);

/// The header line and one line per record, oldest first.
std::string historyCsv(const std::vector<RoundRecord>& records);

/// Writes historyCsv(records) to `path` (replacing it whole: a file half
/// written is removed). Returns false and sets `error` when it cannot.
bool writeHistoryCsv(const std::vector<RoundRecord>& records, const std::string& path,
                     std::string* error);
