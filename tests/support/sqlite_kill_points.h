// Kills the process at a chosen step of SQLite's file work, for crash tests:
// a wrapper around the default file system that counts every call which
// changes a file (write, truncate, sync, delete) and ends the process with
// _exit() just before or just after the Nth one. Meant for a fork()ed child.
#pragma once

namespace testing_support {

/// The exit status of a process ended at its kill point.
inline constexpr int kKilledAtStep = 86;

/// Makes the wrapper SQLite's default file system (once per process) and
/// arms it: the process ends at kill point `point` (0-based; point 2n is just
/// before step n, 2n + 1 just after it). A negative point only counts.
void armSqliteKillPoint(int point);

/// Steps counted since the last armSqliteKillPoint().
int sqliteStepsSoFar();

}  // namespace testing_support
