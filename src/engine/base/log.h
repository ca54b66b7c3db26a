// Debug log: printf-style lines fanned out to sinks (stderr, tests, trace).
// Safe to call from any thread. Lines are raw bytes: the game writes some
// texts in GBK, so a sink must not assume UTF-8.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// One finished line without its newline; `tag` is empty for plain lines.
using LogSink = std::function<void(std::string_view tag, std::string_view line)>;

/// Writes one line (a trailing newline in `format` is dropped).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Writes one line under a platform-log tag, like Android's tagged debug log.
void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));
/// Writes a ready line as it is.
void logLine(std::string_view tag, std::string_view line);

/// Adds a sink; returns a handle for removeLogSink. Sinks run under a lock:
/// they must not log themselves.
int addLogSink(LogSink sink);
void removeLogSink(int handle);
/// The built-in stderr sink is on by default; tests and the runner turn it off.
void setLogToStderr(bool on);

}  // namespace engine
