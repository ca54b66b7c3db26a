/*
 * Adds up the sizes of the regular files below a folder and records one pass or one failure
 * against the limit.
 */
#include "pack_size.h"

#include <filesystem>

namespace check_assets {

std::uintmax_t packBytes(const std::string& root) {
  namespace fs = std::filesystem;
  std::uintmax_t total = 0;
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(root, error)) {
    if (entry.is_regular_file()) total += entry.file_size();
  }
  return total;
}

void checkPackSize(const std::string& root, Report& report) {
  const std::uintmax_t bytes = packBytes(root);
  // The limit itself is already too much: 15728640 bytes fail, 15728639 pass.
  if (bytes >= kMaxPackBytes) {
    report.fail(root, "the pack holds " + std::to_string(bytes) + " bytes, the limit is " +
                          std::to_string(kMaxPackBytes));
  } else {
    report.pass();
  }
}

}  // namespace check_assets
