// The profiles of one data folder, as the game sees them: the main one (the
// data folder itself) and every child's folder under "profiles/". The boot
// says which one is played; the home menu shows the child's animal badge
// when there is more than one. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The longest profile name.
inline constexpr std::size_t kMaxProfileNameLength = 32;

/// Why `name` cannot be a profile name (empty, too long, a character other
/// than an ASCII letter, digit, '-' or '_'), or "" when it can. The name
/// becomes a folder name, so nothing else may pass.
std::string profileNameProblem(std::string_view name);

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
  /// by default one drawn from its name, so two children rarely start alike).
  int animal() const;
  void setAnimal(int kind);

 private:
  std::string root_;
  std::string current_;
};
