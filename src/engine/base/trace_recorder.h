// Collects trace events in memory while it lives (tests read them back).
// Installs its sink on construction and removes it on destruction.
#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {

class TraceRecorder {
 public:
  TraceRecorder();
  ~TraceRecorder();
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  /// A copy of every event recorded so far, in order. Any thread.
  std::vector<nlohmann::json> events() const;
  /// The events whose "ev" equals `ev`, in order.
  std::vector<nlohmann::json> eventsOf(std::string_view ev) const;
  /// How many events have "ev" equal to `ev`.
  size_t count(std::string_view ev) const;
  void clear();

 private:
  void record(const nlohmann::json& event);

  mutable std::mutex mutex_;
  std::vector<nlohmann::json> events_;
  int handle_ = 0;
};

}  // namespace engine
