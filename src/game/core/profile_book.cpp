#include "game/core/profile_book.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/store/settings_store.h"
#include "game/core/item_kinds.h"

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
  if (!std::all_of(name.begin(), name.end(), isNameCharacter)) {
    return "a profile name holds only letters, digits, '-' and '_'";
  }
  return {};
}

ProfileBook& ProfileBook::shared() {
  static ProfileBook book;
  return book;
}

void ProfileBook::setUp(std::string root, std::string current) {
  root_ = std::move(root);
  current_ = std::move(current);
}

std::vector<std::string> ProfileBook::names() const {
  std::vector<std::string> found;
  std::error_code ec;
  if (!root_.empty()) {
    for (std::filesystem::directory_iterator it(root_ + "/profiles", ec), end; !ec && it != end;
         it.increment(ec)) {
      const std::string name = it->path().filename().string();
      if (it->is_directory(ec) && profileNameProblem(name).empty()) found.push_back(name);
    }
  }
  std::sort(found.begin(), found.end());
  found.insert(found.begin(), std::string());
  return found;
}

int ProfileBook::animal() const {
  unsigned drawn = 0;
  for (char c : current_) drawn = drawn * 31 + static_cast<unsigned char>(c);
  const int fallback = static_cast<int>(drawn % kAnimalKindCount);
  const int stored = engine::SettingsStore::shared().getInt(kAnimalKey, fallback);
  return stored >= 0 && stored < kAnimalKindCount ? stored : fallback;
}

void ProfileBook::setAnimal(int kind) {
  engine::SettingsStore::shared().setInt(kAnimalKey, kind);
}
