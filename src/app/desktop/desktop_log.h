// Where the desktop game's log goes. A player who starts the game from a
// terminal should not read the game's debug chatter there: every line goes
// to "tindrovel.log" in the data folder (capped, the previous file kept as
// "tindrovel.log.1"), and to standard error only with --verbose. The path of
// the file is said on standard error once, and a failure can show the last
// lines that led to it.
#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/log_file.h"

namespace app {

class DesktopLog {
 public:
  static constexpr const char* kFileName = "tindrovel.log";
  /// Lines kept in memory for lastLines().
  static constexpr size_t kKeptLines = 8;

  /// Starts logging into `dataDir`. When the file cannot be written the
  /// lines stay on standard error, and it says so there.
  DesktopLog(const std::string& dataDir, bool verbose,
             std::uintmax_t capBytes = engine::LogFile::kDefaultCapBytes);
  /// Gives the log back to standard error.
  ~DesktopLog();
  DesktopLog(const DesktopLog&) = delete;
  DesktopLog& operator=(const DesktopLog&) = delete;

  /// The log file's path, "" when there is none.
  std::string path() const;
  /// Writes `message` to standard error, followed by the last lines logged
  /// when they did not go there already (so a failure explains itself).
  void reportFailure(const std::string& message) const;

 private:
  std::unique_ptr<engine::LogFile> file_;
  bool linesOnStderr_ = true;
  int sink_ = 0;
  mutable std::mutex mutex_;
  std::deque<std::string> last_;
};

}  // namespace app
