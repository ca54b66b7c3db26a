// The trace: one place that records everything observable (log lines, host
// calls, audio calls, scene changes, store writes, HTTP traffic). Tests read
// it in memory; the headless runner writes it as JSON lines. Each event is a
// JSON object with at least "ev"; the trace adds "t", virtual seconds since boot.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace engine {

using TraceSink = std::function<void(const nlohmann::json& event)>;

/// Records one event (adds "t"); a no-op when no sink listens. Any thread.
void traceEvent(nlohmann::json event);
/// True when at least one sink listens (lets callers skip building events).
bool traceEnabled();
int addTraceSink(TraceSink sink);
void removeTraceSink(int handle);
/// A float as the trace writes it: the double that the float's shortest
/// decimal form names, so 0.8f is written 0.8 and not 0.800000011920929.
/// Every float that goes into an event goes through here.
double traceFloat(float value);
/// Source of "t"; the director installs its virtual clock. Default: 0.
void setTraceClock(std::function<double()> secondsSinceBoot);

}  // namespace engine
