// `tindrovel --export-history FILE`: the history of the store in a data
// folder written as CSV, without booting the game or opening a window.
#pragma once

#include <string>

namespace app {

/// Writes the history kept in `dataDir`'s store to `file`; a folder without
/// a store has an empty history (a header line only) and is left as it is.
/// Says what it did on standard output, or why not on standard error.
/// Returns the exit status: 0 written, 1 the store or the file failed.
int exportHistory(const std::string& dataDir, const std::string& file);

}  // namespace app
