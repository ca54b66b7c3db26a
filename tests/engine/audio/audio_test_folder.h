// A fresh temporary folder with the sound files the audio tests play, and
// quiet log capture while a test runs.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "wav_file.h"

namespace engine::testing_support {

// Files and log capture last as long as the object. The process id in the folder name keeps test
// processes running side by side apart, but two objects alive in one process would share the
// folder, and the first to go would delete it.
class AudioTestFolder {
 public:
  AudioTestFolder()
      : dir_(std::filesystem::temp_directory_path() /
             ("tindrovel-audio-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    writeToneWav(path("tone.wav"), 400);
    writeToneWav(path("other.wav"), 300);
    writeBytes(path("garbage.mp3"), std::string(4096, '\x5a'));
    writeBytes(path("empty.wav"), "");
    setLogToStderr(false);
    handle_ = addLogSink([this](std::string_view, std::string_view line) {
      // Lines can be logged from several threads at once, as the threaded engine case may do.
      std::lock_guard lock(mutex_);
      lines_.emplace_back(line);
    });
  }
  ~AudioTestFolder() {
    // The sink writes to this object, so it is removed before anything else is torn down.
    removeLogSink(handle_);
    setLogToStderr(true);
    std::filesystem::remove_all(dir_);
  }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  const std::filesystem::path& dir() const { return dir_; }

  // Returns a copy, so callers can search it without holding the lock.
  std::vector<std::string> logLines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  bool logged(const std::string& part) const {
    for (const auto& line : logLines()) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::filesystem::path dir_;
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  int handle_ = 0;
};

}  // namespace engine::testing_support
