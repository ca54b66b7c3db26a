#include "app/history_export.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/store/settings_store.h"
#include "game/core/history_csv.h"
#include "game/core/round_history.h"

namespace app {

int exportHistory(const std::string& dataDir, const std::string& file) {
  const std::string storeFile = dataDir + "/settings.sqlite";
  std::vector<RoundRecord> records;
  std::error_code ec;
  if (std::filesystem::exists(storeFile, ec)) {
    // A store of its own, not the game's shared one: a running game may hold
    // the folder, and SQLite lets both read.
    engine::SettingsStore store;
    if (!store.open(storeFile)) {
      std::fprintf(stderr, "tindrovel: cannot open the settings store %s: %s\n", storeFile.c_str(),
                   store.openProblem().c_str());
      return 1;
    }
    records = loadRoundHistory(store);
  }
  std::string error;
  if (!writeHistoryCsv(records, file, &error)) {
    std::fprintf(stderr, "tindrovel: %s\n", error.c_str());
    return 1;
  }
  std::printf("tindrovel: wrote %zu round%s to %s\n", records.size(),
              records.size() == 1 ? "" : "s", file.c_str());
  return 0;
}

}  // namespace app
