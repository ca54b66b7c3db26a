// Profiles: one child's settings, scores and history in a folder of its own
// under the data folder. Without a profile the data folder itself is used,
// so a game that never had one keeps its store where it always was.
#pragma once

#include <string>
#include <string_view>

#include "game/core/profile_book.h"

namespace app {

using ::profileNameProblem;

/// The folder of profile `name` under `dataDir`: DIR/profiles/NAME; `dataDir`
/// itself for an empty name. `name` must have passed profileNameProblem.
std::string profileFolder(const std::string& dataDir, std::string_view name);

}  // namespace app
