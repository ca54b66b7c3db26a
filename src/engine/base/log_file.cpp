/*
 * Each line is built and cut to the cap before the lock is taken, then written to the current file
 * under mutex_. size_ follows that file's length by adding up the bytes written, so a write never
 * asks the file system. When a line would not fit, rotate() swaps files; if that leaves file_
 * null, later writes do nothing.
 */
#include "engine/base/log_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::FILE* openForAppend(const std::string& path, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file && error) *error = path + ": " + std::strerror(errno);
  return file;
}

}  // namespace

std::unique_ptr<LogFile> LogFile::open(const std::string& path, std::uintmax_t capBytes,
                                       std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = path + ": is a folder";
    return nullptr;
  }
  std::FILE* file = openForAppend(path, error);
  if (!file) return nullptr;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // What the file already holds counts towards the cap; a size that cannot be read counts as 0.
  std::unique_ptr<LogFile> log(new LogFile(path, capBytes, file, ec ? 0 : size));
  if (log->size_ >= capBytes && !log->rotate()) {
    if (error) *error = path + ": cannot start a new log file";
    return nullptr;
  }
  return log;
}

LogFile::~LogFile() {
  if (file_) std::fclose(file_);
}

bool LogFile::rotate() {
  // Closed before the rename, since some platforms refuse to rename an open file.
  std::fclose(file_);
  file_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(path_, previousPath(), ec);
  // Without the rename the old lines go: the cap matters more than they do.
  file_ = std::fopen(path_.c_str(), ec ? "wb" : "ab");
  size_ = 0;
  return file_ != nullptr;
}

void LogFile::write(std::string_view tag, std::string_view line) {
  std::string text;
  if (!tag.empty()) {
    text.append("[").append(tag).append("] ");
  }
  text.append(line).append("\n");
  if (text.size() > capBytes_) {
    // One byte is kept for the newline: with a cap of 10, "[a] hello world" becomes "[a] hello"
    // and a newline.
    text.resize(capBytes_ > 0 ? capBytes_ - 1 : 0);
    text.push_back('\n');
  }

  std::lock_guard lock(mutex_);
  if (!file_) return;
  // A line that fills the cap exactly still fits: with a cap of 100 and 90 bytes written, 10 more
  // stay and 11 rotate.
  if (size_ > 0 && size_ + text.size() > capBytes_ && !rotate()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) == text.size()) size_ += text.size();
  std::fflush(file_);
}

}  // namespace engine
