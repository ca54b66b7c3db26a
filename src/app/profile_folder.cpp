/*
 * Maps a profile name to its folder's path without creating anything.
 */
#include "app/profile_folder.h"

namespace app {

std::string profileFolder(const std::string& dataDir, std::string_view name) {
  if (name.empty()) return dataDir;
  return dataDir + "/profiles/" + std::string(name);
}

}  // namespace app
