/*
 * Turns printf-style calls into strings and passes them to logLine, which writes to stderr if
 * enabled and then calls the sinks in handle order. One mutex guards this shared state and stays
 * held during output, so a sink that adds or removes sinks would lock it a second time.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, LogSink> sinks;
  int nextHandle = 1;
  bool toStderr = true;
};

LogState& state() {
  static LogState s;
  return s;
}

std::string formatV(const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up its va_list, so it gets a copy and `args` stays fresh for the
  // second pass.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  // The extra byte is for the terminator, which lands on the string's own closing null.
  std::vsnprintf(out.data(), out.size() + 1, format, args);
  return out;
}

}  // namespace

void logLine(std::string_view tag, std::string_view line) {
  // Only one newline goes: a line ending in two keeps the first.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    if (tag.empty()) {
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    } else {
      std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(tag.size()), tag.data(),
                   static_cast<int>(line.size()), line.data());
    }
  }
  for (auto& [handle, sink] : s.sinks) sink(tag, line);
}

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string line = formatV(format, args);
  va_end(args);
  logLine({}, line);
}

void logTagged(const char* tag, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string line = formatV(format, args);
  va_end(args);
  logLine(tag, line);
}

int addLogSink(LogSink sink) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Handles count up and are not reused after removal, so a stale one cannot remove a newer sink.
  const int handle = s.nextHandle++;
  s.sinks.emplace(handle, std::move(sink));
  return handle;
}

void removeLogSink(int handle) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(handle);
}

void setLogToStderr(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

}  // namespace engine
