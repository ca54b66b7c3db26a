// Reading a whole input file (scenario, host file) with a size limit, so that
// a folder, a device such as /dev/zero or a huge file is refused with a
// message instead of being read as empty or exhausting memory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace app {

inline constexpr std::size_t kMiB = 1024 * 1024;

/// Reads all of `path` into `text`. On failure returns false and sets
/// `problem` to what went wrong, without the path: "is a folder",
/// "cannot be read (reason)", "is larger than N MiB".
bool readTextFile(const std::string& path, std::size_t limit, std::string* text,
                  std::string* problem);

/// The same for a stream the caller keeps open (standard input).
bool readTextStream(std::FILE* stream, std::size_t limit, std::string* text, std::string* problem);

}  // namespace app
