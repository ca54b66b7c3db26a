// The wall clock as the game reads it (random seeds, today's date). Real time
// by default; the headless runner replaces the source so that a scenario
// starts at a chosen moment and runs with the virtual frame clock.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

namespace engine {

/// Seconds since 1970-01-01 UTC.
std::int64_t wallClockSeconds();
/// Replaces the source; an empty function restores real time.
void setWallClockSource(std::function<std::int64_t()> source);
/// Local calendar time of wallClockSeconds().
std::tm localWallTime();

}  // namespace engine
