/*
 * Reads the time from a replaceable source, or from the system clock when that is empty.
 */
#include "engine/base/clock.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& sourceMutex() {
  static std::mutex m;
  return m;
}
std::function<std::int64_t()>& source() {
  static std::function<std::int64_t()> s;
  return s;
}

}  // namespace

std::int64_t wallClockSeconds() {
  std::lock_guard lock(sourceMutex());
  // The source runs with the mutex held, so it must not call back into these functions: std::mutex
  // is not recursive.
  if (source()) return source()();
  return static_cast<std::int64_t>(std::time(nullptr));
}

void setWallClockSource(std::function<std::int64_t()> s) {
  std::lock_guard lock(sourceMutex());
  source() = std::move(s);
}

std::tm localWallTime() {
  const auto t = static_cast<std::time_t>(wallClockSeconds());
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

}  // namespace engine
