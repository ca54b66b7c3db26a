/*
 * Turns asset names into full paths and reads whole files from them. Both getData() and
 * getDataQuietly() go through read(), which resolves the name, loads the bytes, lets the hook
 * change them and only then wraps them in Data. Folders are stored without trailing slashes, and
 * joinPath() puts the separator back. Lookups are not cached: each one asks the file system again,
 * so a file that appears later is found.
 */
#include "engine/res/file_loader.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/base/current_instance.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr std::string_view kAssetPrefix = "assets/";

std::string withoutAssetPrefix(const std::string& name) {
  if (name.starts_with(kAssetPrefix)) return name.substr(kAssetPrefix.size());
  return name;
}

bool isRegularFile(const std::string& path) {
  // The error_code overload reports trouble as false instead of throwing, so a missing or
  // unreachable path simply does not count as a file.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string joinPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  if (dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// Stops at one character so that "/" stays the root folder and does not become an empty path.
std::string withoutTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Reads the whole file; in text mode one zero byte follows the content.
// Returns the number of content bytes read (0 on any failure).
size_t readWholeFile(const std::string& path, bool textMode, std::vector<std::uint8_t>& out) {
  // Linux lets fopen open a directory for reading, so the kind of file is checked before its
  // length is asked.
  if (!isRegularFile(path)) return 0;
  std::FILE* f = std::fopen(path.c_str(), textMode ? "rt" : "rb");
  if (!f) return 0;
  size_t read = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long length = std::ftell(f);
    // ftell gives -1 on failure; that and an empty file both leave `read` at 0.
    if (length > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
      out.assign(static_cast<size_t>(length) + (textMode ? 1 : 0), 0);
      read = std::fread(out.data(), 1, static_cast<size_t>(length), f);
      // A file that shrank under us: keep what was read, terminator right after it.
      out.resize(read + (textMode ? 1 : 0));
      if (textMode) out[read] = 0;
    }
  }
  std::fclose(f);
  return read;
}

}  // namespace

FileLoader& FileLoader::shared() {
  return CurrentInstance<FileLoader>::require("FileLoader::shared");
}

void FileLoader::setAssetRoot(const std::string& dir) {
  assetRoot_ = withoutTrailingSlashes(dir);
}

const std::string& FileLoader::assetRoot() const {
  return assetRoot_;
}

void FileLoader::addSearchPath(const std::string& dir) {
  searchPaths_.push_back(withoutTrailingSlashes(dir));
}

std::string FileLoader::fullPathFor(const std::string& name) const {
  // An absolute name skips the prefix removal and the search, and is returned whether or not the
  // file exists.
  if (name.empty() || name.front() == '/') return name;
  const std::string relative = withoutAssetPrefix(name);
  const std::string underRoot = joinPath(assetRoot_, relative);
  if (isRegularFile(underRoot)) return underRoot;
  // Extra paths are tried only after the asset root, so they can add files but not override one
  // that the root has.
  for (const std::string& dir : searchPaths_) {
    std::string candidate = joinPath(dir, relative);
    if (isRegularFile(candidate)) return candidate;
  }
  return underRoot;
}

bool FileLoader::isFileExist(const std::string& name) const {
  return !name.empty() && isRegularFile(fullPathFor(name));
}

Data FileLoader::getData(const std::string& name, bool textMode) const {
  Data data = read(name, textMode);
  if (data.empty()) log("Get data from file(%s) failed!", name.c_str());
  return data;
}

Data FileLoader::getDataQuietly(const std::string& name) const {
  return read(name, false);
}

Data FileLoader::read(const std::string& name, bool textMode) const {
  if (name.empty()) return {};
  std::vector<std::uint8_t> bytes;
  const std::string fullPath = fullPathFor(name);
  const size_t read = readWholeFile(fullPath, textMode, bytes);
  // An empty or failed read ends here, so the hook is not called without at least one byte.
  if (read == 0) return {};
  // The hook works on the buffer itself before it is moved into the result, so its changes reach
  // the caller; it can change bytes but not the length.
  if (hook_) hook_(fullPath, bytes.data(), read);
  // The size is passed separately because in text mode the vector is one longer: 10 bytes of
  // content make a vector of 11.
  return Data(std::move(bytes), read);
}

std::string FileLoader::getString(const std::string& name) const {
  const Data data = getData(name);
  // The view carries its length, so zero bytes inside the file are kept; a failed read gives an
  // empty string.
  return std::string(data.view());
}

void FileLoader::setReadHook(ReadHook hook) {
  hook_ = std::move(hook);
}

void FileLoader::setWritablePath(const std::string& dir) {
  writablePath_ = withoutTrailingSlashes(dir);
  if (writablePath_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(writablePath_, ec);
  // A failure is only logged: writablePath() still returns the folder, and later writes there meet
  // the error themselves.
  if (ec) {
    log("FileLoader: cannot create the writable folder %s: %s", writablePath_.c_str(),
        ec.message().c_str());
  }
}

const std::string& FileLoader::writablePath() const {
  return writablePath_;
}

}  // namespace engine
