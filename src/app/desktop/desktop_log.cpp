/*
 * Collects the game's log lines through a sink and holds them in memory until startFile() opens
 * the file and writes the waiting lines first. From then on lines go straight to the file, while
 * the newest few stay in last_ for a boot that fails. The sink and the public methods share this
 * state under mutex_.
 */
#include "app/desktop/desktop_log.h"

#include <cstdio>

#include "engine/base/log.h"

namespace app {
namespace {

std::string withTag(std::string_view tag, std::string_view line) {
  std::string text;
  if (!tag.empty()) text.append("[").append(tag).append("] ");
  return text.append(line);
}

}  // namespace

DesktopLog::DesktopLog(std::string dataDir, bool verbose, std::uintmax_t capBytes)
    : dataDir_(std::move(dataDir)), capBytes_(capBytes), verbose_(verbose) {
  engine::setLogToStderr(verbose_);
  sink_ = engine::addLogSink([this](std::string_view tag, std::string_view line) {
    // One lock spans the file write and keep(), so startFile() cannot open the file between them
    // and miss or repeat a line.
    std::lock_guard lock(mutex_);
    if (file_) file_->write(tag, line);
    keep(withTag(tag, line));
  });
}

DesktopLog::~DesktopLog() {
  // Must come first: the sink captures this object and uses members that are about to be
  // destroyed.
  engine::removeLogSink(sink_);
  engine::setLogToStderr(true);
}

void DesktopLog::keep(std::string line) {
  // When full, waiting_ refuses new lines and keeps the oldest; last_ does the reverse, a ninth
  // line pushing out the first.
  if (!file_ && waiting_.size() < kMaxWaitingLines) waiting_.push_back(line);
  last_.push_back(std::move(line));
  if (last_.size() > kLastLines) last_.pop_front();
}

void DesktopLog::startFile() {
  {
    std::lock_guard lock(mutex_);
    if (file_) return;
    std::string error;
    file_ = engine::LogFile::open(dataDir_ + "/" + kFileName, capBytes_, &error);
    if (file_) {
      // The kept lines carry their tags already.
      for (const std::string& line : waiting_) file_->write({}, line);
      waiting_.clear();
      std::fprintf(stderr, "tindrovel: log in %s%s\n", file_->path().c_str(),
                   verbose_ ? "" : " (--verbose also shows it here)");
      return;
    }
    std::fprintf(stderr, "tindrovel: cannot write the log file (%s); logging here instead\n",
                 error.c_str());
    // In verbose mode these lines were on standard error already.
    if (!verbose_) {
      for (const std::string& line : waiting_) std::fprintf(stderr, "%s\n", line.c_str());
    }
    waiting_.clear();
    verbose_ = true;
  }
  // Outside our lock: the log's lock is taken before ours in the sink.
  engine::setLogToStderr(true);
}

std::string DesktopLog::path() const {
  std::lock_guard lock(mutex_);
  return file_ ? file_->path() : std::string();
}

void DesktopLog::showLastLines() const {
  std::lock_guard lock(mutex_);
  if (verbose_ || last_.empty()) return;
  std::fprintf(stderr, "the last lines of the game's log:\n");
  for (const std::string& line : last_) std::fprintf(stderr, "  %s\n", line.c_str());
}

}  // namespace app
