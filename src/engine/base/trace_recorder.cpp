/*
 * The constructor registers a sink that copies each event into events_, and the queries copy the
 * matches out again. mutex_ guards the list, so events may arrive from one thread while another
 * reads, and callers keep results that later events or clear() do not touch.
 */
#include "engine/base/trace_recorder.h"

#include "engine/base/trace.h"

namespace engine {
namespace {

bool hasEv(const nlohmann::json& event, std::string_view ev) {
  const auto it = event.find("ev");
  // The type is checked first because get_ref throws when the value is not a string.
  return it != event.end() && it->is_string() && it->get_ref<const std::string&>() == ev;
}

}  // namespace

// handle_ is declared last, so the mutex and the list already exist when the sink is added and
// events can start to arrive.
TraceRecorder::TraceRecorder()
    : handle_(addTraceSink([this](const nlohmann::json& event) { record(event); })) {}

TraceRecorder::~TraceRecorder() {
  // Runs before the members are destroyed, so no event reaches a list that is gone.
  removeTraceSink(handle_);
}

void TraceRecorder::record(const nlohmann::json& event) {
  std::lock_guard lock(mutex_);
  events_.push_back(event);
}

std::vector<nlohmann::json> TraceRecorder::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<nlohmann::json> TraceRecorder::eventsOf(std::string_view ev) const {
  std::lock_guard lock(mutex_);
  std::vector<nlohmann::json> matching;
  for (const auto& event : events_) {
    if (hasEv(event, ev)) matching.push_back(event);
  }
  return matching;
}

size_t TraceRecorder::count(std::string_view ev) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& event : events_) n += hasEv(event, ev) ? 1 : 0;
  return n;
}

void TraceRecorder::clear() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace engine
