/*
 * Reads a stream in chunks until it ends or passes the limit, and hands the text over only when
 * all of it was read and fits. readTextFile() turns folders away, opens the path and leaves the
 * rest to readTextStream().
 */
#include "app/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace app {
namespace {

bool fail(std::string* problem, std::string message) {
  if (problem) *problem = std::move(message);
  return false;
}

std::string cannotRead(int error) {
  return std::string("cannot be read (") + std::strerror(error) + ")";
}

std::string tooLarge(std::size_t limit) {
  return "is larger than " + std::to_string(limit / kMiB) + " MiB";
}

}  // namespace

bool readTextStream(std::FILE* stream, std::size_t limit, std::string* text, std::string* problem) {
  std::string all;
  char buffer[64 * 1024];
  // One byte past the limit tells a file of exactly `limit` bytes from a larger one.
  while (all.size() <= limit) {
    // With a limit of 1 MiB, a file of just that size takes 16 full chunks, then one more byte is
    // asked for and none comes. A larger file delivers that byte, which ends the loop with the
    // size over the limit.
    const std::size_t want = std::min(sizeof buffer, limit + 1 - all.size());
    const std::size_t got = std::fread(buffer, 1, want, stream);
    all.append(buffer, got);
    if (got < want) break;
  }
  // A short read means either the end or an error, and only ferror() tells which.
  if (std::ferror(stream)) return fail(problem, cannotRead(errno));
  if (all.size() > limit) return fail(problem, tooLarge(limit));
  *text = std::move(all);
  return true;
}

bool readTextFile(const std::string& path, std::size_t limit, std::string* text,
                  std::string* problem) {
  std::error_code ec;
  // If this check itself fails it gives false, and fopen() below then reports why the path cannot
  // be used.
  if (std::filesystem::is_directory(path, ec)) return fail(problem, "is a folder");
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  const std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
  if (!file) return fail(problem, cannotRead(errno));
  return readTextStream(file.get(), limit, text, problem);
}

}  // namespace app
