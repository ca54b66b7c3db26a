// Profiles: one child's settings, scores and history in a folder of its own
// under the data folder. Without a profile the data folder itself is used,
// so a game that never had one keeps its store where it always was.
#pragma once

#include <string>
#include <string_view>

namespace app {

/// The longest profile name.
inline constexpr std::size_t kMaxProfileNameLength = 32;

/// Why `name` cannot be a profile name (empty, too long, a character other
/// than an ASCII letter, digit, '-' or '_'), or "" when it can. The name
/// becomes a folder name, so nothing else may pass.
std::string profileNameProblem(std::string_view name);

/// The folder of profile `name` under `dataDir`: DIR/profiles/NAME; `dataDir`
/// itself for an empty name. `name` must have passed profileNameProblem.
std::string profileFolder(const std::string& dataDir, std::string_view name);

}  // namespace app
