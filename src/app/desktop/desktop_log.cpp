#include "app/desktop/desktop_log.h"

#include <cstdio>

#include "engine/base/log.h"

namespace app {

DesktopLog::DesktopLog(const std::string& dataDir, bool verbose, std::uintmax_t capBytes) {
  std::string error;
  file_ = engine::LogFile::open(dataDir + "/" + kFileName, capBytes, &error);
  if (!file_) {
    std::fprintf(stderr, "tindrovel: cannot write the log file (%s); logging here instead\n",
                 error.c_str());
    return;
  }
  std::fprintf(stderr, "tindrovel: log in %s%s\n", file_->path().c_str(),
               verbose ? "" : " (--verbose also shows it here)");
  linesOnStderr_ = verbose;
  engine::setLogToStderr(verbose);
  sink_ = engine::addLogSink([this](std::string_view tag, std::string_view line) {
    file_->write(tag, line);
    std::lock_guard lock(mutex_);
    std::string kept = tag.empty() ? std::string() : "[" + std::string(tag) + "] ";
    last_.push_back(kept.append(line));
    if (last_.size() > kKeptLines) last_.pop_front();
  });
}

DesktopLog::~DesktopLog() {
  if (sink_ != 0) engine::removeLogSink(sink_);
  engine::setLogToStderr(true);
}

std::string DesktopLog::path() const {
  return file_ ? file_->path() : std::string();
}

void DesktopLog::reportFailure(const std::string& message) const {
  std::fprintf(stderr, "tindrovel: %s\n", message.c_str());
  if (linesOnStderr_) return;
  std::lock_guard lock(mutex_);
  if (last_.empty()) return;
  std::fprintf(stderr, "the last lines of %s:\n", file_->path().c_str());
  for (const std::string& line : last_) std::fprintf(stderr, "  %s\n", line.c_str());
}

}  // namespace app
