/*
 * Keeps child profiles as folders on disk and remembers which one is being played. The profile
 * list is not cached: names() reads the disk at each call, and isFree() and switchTo() judge by
 * that fresh list. setUp() has to come first, since with an empty root add(), rename() and
 * remove() refuse. rename() and remove() share changeProblem() as their gate, while switchTo()
 * leaves the actual move to the installed switcher.
 */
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
  // A missing "profiles" folder sets ec, so the loop never starts and the main profile alone is
  // returned.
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
  // The name is folded into a number, so the same name draws the same animal each time: "ab" gives
  // 97 * 31 + 98 = 3105, and 3105 % 10 = 5, the zebra. Unsigned arithmetic lets a long name wrap
  // around. An exact animal name overrides the draw below.
  unsigned drawn = 0;
  for (char c : current_) drawn = drawn * 31 + static_cast<unsigned char>(c);
  int fallback = static_cast<int>(drawn % kAnimalKindCount);
  for (int kind = 0; kind < kAnimalKindCount; ++kind) {
    if (current_ == kAnimalNames[static_cast<size_t>(kind)]) fallback = kind;
  }
  const int stored = engine::SettingsStore::shared().getInt(kAnimalKey, fallback);
  // A stored kind outside the range is ignored, so the result can index kAnimalNames.
  return stored >= 0 && stored < kAnimalKindCount ? stored : fallback;
}

void ProfileBook::setAnimal(int kind) {
  engine::SettingsStore::shared().setInt(kAnimalKey, kind);
}

bool ProfileBook::isFree(const std::string& name) const {
  const std::vector<std::string> taken = names();
  std::error_code ec;
  // names() lists only folders, so the second test also catches a plain file that occupies the
  // name.
  return std::find(taken.begin(), taken.end(), name) == taken.end() &&
         !std::filesystem::exists(folderOf(name), ec);
}

std::string ProfileBook::folderOf(const std::string& name) const {
  return root_ + "/profiles/" + name;
}

std::string ProfileBook::changeProblem(const std::string& name) const {
  if (root_.empty()) return "no data folder";
  if (name.empty()) return "the main profile stays";
  if (name == current_) return name + " is playing now";
  // The name is checked before folderOf() builds a path from it, so a name holding "/" or ".."
  // never reaches the file system.
  if (!profileNameProblem(name).empty() || !std::filesystem::is_directory(folderOf(name))) {
    return "there is no profile " + name;
  }
  return {};
}

std::string ProfileBook::add(std::string* error) {
  std::string name;
  for (const char* animal : kAnimalNames) {
    if (isFree(animal)) {
      name = animal;
      break;
    }
  }
  // Runs only when every animal is taken, because a name found above ends the loop before its
  // first step.
  for (int n = 2; name.empty(); ++n) {
    if (isFree("child-" + std::to_string(n))) name = "child-" + std::to_string(n);
  }
  std::error_code ec;
  // create_directories() gives false for a folder that already exists, so a name is returned only
  // when this call made its folder.
  if (root_.empty() || !std::filesystem::create_directories(folderOf(name), ec)) {
    if (error)
      *error =
          root_.empty() ? "no data folder" : "cannot make " + folderOf(name) + ": " + ec.message();
    return {};
  }
  return name;
}

std::string ProfileBook::rename(const std::string& name, std::string* error) {
  if (std::string problem = changeProblem(name); !problem.empty()) {
    if (error) *error = problem;
    return {};
  }
  // The animal after the one the profile is named after, round the list.
  size_t start = 0;
  // start may be one past the end: "kangaroo" at index 9 gives 10, which the modulo below turns
  // into 0, "sheep". The profile's own animal comes last in the round and counts as taken.
  for (size_t i = 0; i < kAnimalNames.size(); ++i) {
    if (name == kAnimalNames[i]) start = i + 1;
  }
  std::string next;
  for (size_t i = 0; i < kAnimalNames.size() && next.empty(); ++i) {
    const char* animal = kAnimalNames[(start + i) % kAnimalNames.size()];
    if (isFree(animal)) next = animal;
  }
  if (next.empty()) {
    if (error) *error = "every animal name is taken";
    return {};
  }
  std::error_code ec;
  std::filesystem::rename(folderOf(name), folderOf(next), ec);
  if (ec) {
    if (error) *error = "cannot rename " + name + ": " + ec.message();
    return {};
  }
  return next;
}

bool ProfileBook::remove(const std::string& name, std::string* error) {
  if (std::string problem = changeProblem(name); !problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  const std::string removed = root_ + "/removed-profiles";
  std::error_code ec;
  std::filesystem::create_directories(removed, ec);
  // Looks for the first free number, so removing a second "lion" makes "lion-2" and leaves the
  // earlier "lion-1" untouched.
  int n = 1;
  while (std::filesystem::exists(removed + "/" + name + "-" + std::to_string(n), ec)) ++n;
  std::filesystem::rename(folderOf(name), removed + "/" + name + "-" + std::to_string(n), ec);
  if (ec) {
    if (error) *error = "cannot remove " + name + ": " + ec.message();
    return false;
  }
  return true;
}

bool ProfileBook::switchTo(const std::string& name, std::string* error) {
  const std::vector<std::string> known = names();
  // The list holds "" too, so switching back to the main profile passes this test.
  if (std::find(known.begin(), known.end(), name) == known.end()) {
    if (error) *error = "there is no profile " + name;
    return false;
  }
  if (name == current_) return true;
  if (!switcher_) {
    if (error) *error = "this game cannot change profiles while it runs";
    return false;
  }
  // current_ changes only after the switcher succeeds; on failure the book still names the profile
  // that is being played.
  if (!switcher_(name.empty() ? root_ : folderOf(name), error)) return false;
  current_ = name;
  return true;
}
