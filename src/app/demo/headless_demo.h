// `tindrovel --demo DIR`: the game shown without a window. It walks through
// the screens that exist, plays one round of each training by autoplay,
// saves a screenshot of every screen into DIR and prints a short summary.
// scripts/play runs it when no display is found.
#pragma once

#include <string>

namespace app {

/// Exit status 0, or 1 when the game could not boot.
int runDemo(const std::string& dir);

}  // namespace app
