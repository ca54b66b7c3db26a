// Where the desktop game's log goes. A player who starts the game from a
// terminal should not read the game's debug chatter there: every line goes
// to "tindrovel.log" in the data folder (capped, the previous file kept as
// "tindrovel.log.1"), and to standard error only with --verbose.
//
// The file is opened only once the game holds its data folder (after the
// boot), so a second game on the same folder never writes into the first
// one's log; the lines of the boot wait in memory until then. A boot that
// fails can show the last of them instead.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log_file.h"

namespace app {

class DesktopLog {
 public:
  static constexpr const char* kFileName = "tindrovel.log";
  /// Lines kept for showLastLines().
  static constexpr size_t kLastLines = 8;
  /// Lines of the boot kept until the file opens; a boot says far fewer.
  static constexpr size_t kMaxWaitingLines = 1000;

  /// Takes the game's log over from standard error (unless `verbose`).
  DesktopLog(std::string dataDir, bool verbose,
             std::uintmax_t capBytes = engine::LogFile::kDefaultCapBytes);
  /// Gives the log back to standard error.
  ~DesktopLog();
  DesktopLog(const DesktopLog&) = delete;
  DesktopLog& operator=(const DesktopLog&) = delete;

  /// Opens the log file, writes the lines logged so far into it and names it
  /// on standard error. When it cannot be written, says so and keeps the
  /// log on standard error, the lines so far included.
  void startFile();
  /// The log file's path once started, else "".
  std::string path() const;
  /// The last lines logged, on standard error, when they did not go there
  /// already (so a failed boot explains itself).
  void showLastLines() const;

 private:
  void keep(std::string line);

  std::string dataDir_;
  std::uintmax_t capBytes_;
  bool verbose_;
  int sink_ = 0;
  // Guards everything below; the sink runs under the log's own lock, and
  // nothing here logs while holding this one.
  mutable std::mutex mutex_;
  std::unique_ptr<engine::LogFile> file_;
  std::vector<std::string> waiting_;  // "[tag] line" or "line"
  std::deque<std::string> last_;
};

}  // namespace app
