// Helpers for the resource and store tests: a fresh folder per test and a
// capture of the log lines written while it lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"

namespace engine::testing {

/// A new empty folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tindrovel-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

  /// Writes `bytes` to `name` (folders created), returns the full path.
  std::string write(std::string_view name, std::string_view bytes) const {
    const std::string full = file(name);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream(full, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return full;
  }
  std::string write(std::string_view name, const std::vector<std::uint8_t>& bytes) const {
    return write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

 private:
  std::string path_;
};

/// Collects every log line written while it lives; keeps stderr quiet.
class LogCapture {
 public:
  LogCapture() {
    setLogToStderr(false);
    handle_ =
        addLogSink([this](std::string_view, std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() {
    removeLogSink(handle_);
    setLogToStderr(true);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  size_t countContaining(std::string_view text) const {
    size_t n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }

 private:
  int handle_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace engine::testing
