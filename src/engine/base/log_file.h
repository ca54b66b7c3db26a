// A log file that keeps to a size: when the next line would pass the cap,
// the file is renamed to PATH.1 (replacing the one kept before) and a fresh
// file starts, so a long-running game never fills the disk and the lines
// just before a rotation are still there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class LogFile {
 public:
  static constexpr std::uintmax_t kDefaultCapBytes = 1024 * 1024;

  /// Appends to `path`, rotating it first when it already holds `capBytes`.
  /// Returns nothing and sets `error` when the file cannot be opened.
  static std::unique_ptr<LogFile> open(const std::string& path, std::uintmax_t capBytes,
                                       std::string* error);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  /// Writes one line as the stderr sink does ("[tag] line"), flushed at
  /// once so that a crash keeps everything before it. A line longer than the
  /// cap is cut to it. Safe to call from any thread.
  void write(std::string_view tag, std::string_view line);

  const std::string& path() const { return path_; }
  /// Where the previous file is kept: PATH.1.
  std::string previousPath() const { return path_ + ".1"; }

 private:
  LogFile(std::string path, std::uintmax_t capBytes, std::FILE* file, std::uintmax_t size)
      : path_(std::move(path)), capBytes_(capBytes), file_(file), size_(size) {}
  /// Moves the full file aside and starts an empty one; false when no file
  /// could be opened again (the lines are then dropped, never the caller).
  bool rotate();

  std::mutex mutex_;
  std::string path_;
  std::uintmax_t capBytes_;
  std::FILE* file_;
  std::uintmax_t size_;
};

}  // namespace engine
