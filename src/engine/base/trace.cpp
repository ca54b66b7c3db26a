/*
 * Sinks sit in a map under increasing handles, guarded by one mutex, and an atomic count beside it
 * lets traceEnabled() answer without locking. traceEvent() stamps the time and calls the sinks in
 * the order they were added, all under that mutex. A sink or the clock must therefore not call
 * anything here that locks it.
 */
#include "engine/base/trace.h"

#include <atomic>
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct TraceState {
  std::mutex mutex;
  std::map<int, TraceSink> sinks;
  int nextHandle = 1;
  std::atomic<int> sinkCount{0};
  std::function<double()> clock;
};

TraceState& state() {
  static TraceState s;
  return s;
}

}  // namespace

bool traceEnabled() {
  // Relaxed is enough because the count is only a hint; the sinks themselves are read under the
  // mutex.
  return state().sinkCount.load(std::memory_order_relaxed) > 0;
}

void traceEvent(nlohmann::json event) {
  TraceState& s = state();
  if (!traceEnabled()) return;
  std::lock_guard lock(s.mutex);
  event["t"] = s.clock ? s.clock() : 0.0;
  for (auto& [handle, sink] : s.sinks) sink(event);
}

int addTraceSink(TraceSink sink) {
  TraceState& s = state();
  std::lock_guard lock(s.mutex);
  const int handle = s.nextHandle++;
  s.sinks.emplace(handle, std::move(sink));
  s.sinkCount.store(static_cast<int>(s.sinks.size()));
  return handle;
}

void removeTraceSink(int handle) {
  TraceState& s = state();
  // Waits for an event being delivered on another thread, so once this returns the sink is no
  // longer called and its owner may go.
  std::lock_guard lock(s.mutex);
  s.sinks.erase(handle);
  s.sinkCount.store(static_cast<int>(s.sinks.size()));
}

double traceFloat(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  // The shortest text that reads back as this float, read as a double.
  char text[32];
  // For 0.1f the text is "0.1", which reads back as the double 0.1; a plain cast would give about
  // 0.10000000149.
  const auto written = std::to_chars(text, text + sizeof text, value);
  double wide = static_cast<double>(value);
  if (written.ec == std::errc()) std::from_chars(text, written.ptr, wide);
  return wide;
}

void setTraceClock(std::function<double()> secondsSinceBoot) {
  TraceState& s = state();
  std::lock_guard lock(s.mutex);
  s.clock = std::move(secondsSinceBoot);
}

}  // namespace engine
