// The profiles of one data folder, as the game sees them: the main one (the
// data folder itself) and every child's folder under "profiles/". The boot
// says which one is played; the home menu shows the child's animal badge
// when there is more than one. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/item_kinds.h"

/// The longest profile name.
inline constexpr std::size_t kMaxProfileNameLength = 32;

/// Why `name` cannot be a profile name (empty, too long, a character other
/// than an ASCII letter, digit, '-' or '_'), or "" when it can. The name
/// becomes a folder name, so nothing else may pass.
std::string profileNameProblem(std::string_view name);

/// The name a profile takes when grown-ups add one on the progress screen
/// (there is no keyboard for a name there): an animal, by animal kind.
inline constexpr std::array<const char*, kAnimalKindCount> kAnimalNames = {
    "sheep", "rhino", "orangutan", "hippo", "panda", "zebra", "pig", "giraffe", "lion", "kangaroo"};

class ProfileBook {
 public:
  /// The store key of the current profile's animal (an animal kind, 0 to 9).
  static constexpr const char* kAnimalKey = "profileAnimal";

  static ProfileBook& shared();

  /// `root` is the data folder; `current` the profile played ("" for the
  /// main one). Called by the boot.
  void setUp(std::string root, std::string current);
  const std::string& root() const { return root_; }
  const std::string& current() const { return current_; }

  /// "" (the main profile) first, then the names of the folders under
  /// root/profiles that are profile names, sorted.
  std::vector<std::string> names() const;
  bool hasSeveral() const { return names().size() > 1; }

  /// The current profile's animal kind (stored in its own settings store;
  /// by default the one it is named after, else one drawn from its name).
  int animal() const;
  void setAnimal(int kind);

  /// Makes a new profile folder named after the first animal that no
  /// profile is named after (then "child-2", "child-3", ...). Its name, or
  /// "" with `error` set.
  std::string add(std::string* error);
  /// Renames profile `name` to the next animal name no profile has. Neither
  /// the main profile nor the one playing can be renamed. The new name, or
  /// "" with `error` set.
  std::string rename(const std::string& name, std::string* error);
  /// Takes profile `name` off the list: its folder is moved, whole, to
  /// root/removed-profiles/NAME-N (nothing of a child's is deleted). Neither
  /// the main profile nor the one playing can be removed.
  bool remove(const std::string& name, std::string* error);
  /// Moves the running game to another folder (the front end's part: its
  /// lock, the store, the game state); false with `error` set when it cannot.
  using Switcher = std::function<bool(const std::string& folder, std::string* error)>;
  void setSwitcher(Switcher switcher) { switcher_ = std::move(switcher); }
  /// Plays profile `name` from now on: the game state of the profile left is
  /// stored, the new one's is loaded. False with `error` set when it cannot
  /// (no such profile, another game plays it, no front end to switch).
  bool switchTo(const std::string& name, std::string* error);

  /// Why profile `name` cannot be renamed or removed, or "" when it can.
  std::string changeProblem(const std::string& name) const;

 private:
  bool isFree(const std::string& name) const;
  std::string folderOf(const std::string& name) const;

  std::string root_;
  std::string current_;
  Switcher switcher_;
};
