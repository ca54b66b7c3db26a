#include "app/profile_folder.h"

namespace app {
namespace {

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

}  // namespace

std::string profileNameProblem(std::string_view name) {
  if (name.empty()) return "a profile name cannot be empty";
  if (name.size() > kMaxProfileNameLength) {
    return "a profile name has at most " + std::to_string(kMaxProfileNameLength) + " characters";
  }
  for (char c : name) {
    if (!isNameCharacter(c)) {
      return "a profile name holds only letters, digits, '-' and '_'";
    }
  }
  return {};
}

std::string profileFolder(const std::string& dataDir, std::string_view name) {
  if (name.empty()) return dataDir;
  return dataDir + "/profiles/" + std::string(name);
}

}  // namespace app
