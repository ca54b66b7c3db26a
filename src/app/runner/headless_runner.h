// `tindrovel --headless [options]`: boots the game without a window, plays a
// scenario and writes the trace. See docs/scenarios.md.
#pragma once

#include <string>
#include <vector>

namespace app {

/// Exit status: 0 done, 1 the game could not boot, 2 a bad option, scenario
/// line or command (the message on stderr names it).
int runHeadless(const std::vector<std::string>& args);

}  // namespace app
