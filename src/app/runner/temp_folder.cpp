/*
 * Gets a unique folder from mkdtemp() and holds its name in path_, where an empty string means
 * there is nothing to remove.
 */
#include "app/runner/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace app {

TempFolder::TempFolder(const std::string& prefix) {
  std::error_code ec;
  const auto base = std::filesystem::temp_directory_path(ec);
  const std::string pattern =
      ((ec ? std::filesystem::path("/tmp") : base) / (prefix + "XXXXXX")).string();
  // mkdtemp() writes the chosen name over the XXXXXX, so it needs a writable copy that ends in a
  // nul.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data())) path_ = buffer.data();
}

TempFolder::~TempFolder() {
  if (path_.empty() || keep_) return;
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

}  // namespace app
