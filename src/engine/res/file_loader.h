// File loader: search paths over an asset-store root, absolute paths, text
// mode, a writable folder. Every whole-file read goes through getData(), which
// runs the installed read hook on the bytes (the game unscrambles some files
// there). The setters are for the main thread before files are read;
// fullPathFor, isFileExist, getData and getDataQuietly are safe from several
// threads at once (the audio engine, picture preloading) while the setup
// stays unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Bytes of a whole file. In text mode `bytes` holds one extra zero byte
/// after the content that size() does not count.
class Data {
 public:
  Data() = default;
  Data(std::vector<std::uint8_t> bytes, size_t size) : bytes_(std::move(bytes)), size_(size) {}
  const std::uint8_t* data() const { return bytes_.data(); }
  std::uint8_t* data() { return bytes_.data(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), size_}; }

 private:
  std::vector<std::uint8_t> bytes_;
  size_t size_ = 0;
};

class FileLoader {
 public:
  /// Called after every successful read with the resolved full path and the
  /// bytes read (size() bytes; a text-mode terminator is not passed). It may
  /// run on several threads at once, so it keeps no state of its own.
  using ReadHook =
      std::function<void(const std::string& fullPath, std::uint8_t* bytes, size_t size)>;

  /// The running engine's instance (aborts when none runs).
  static FileLoader& shared();

  /// The asset-store root: names that are not absolute are looked up under it
  /// (and under the extra search paths, in order). A leading "assets/" is
  /// dropped, so "assets/x.png" and "x.png" open the same asset.
  void setAssetRoot(const std::string& dir);
  const std::string& assetRoot() const;
  void addSearchPath(const std::string& dir);

  /// Full path for a name: an absolute name as it is; else the first search
  /// location where the file exists; else assetRoot + "/" + name.
  std::string fullPathFor(const std::string& name) const;
  bool isFileExist(const std::string& name) const;

  /// Reads a whole file (see Data). An empty name, a missing file or an
  /// empty file gives empty data and one log line.
  Data getData(const std::string& name, bool textMode = false) const;
  /// getData in binary mode without the failure's log line, for a caller
  /// that reads ahead and leaves a failure to the later, ordinary read.
  Data getDataQuietly(const std::string& name) const;
  /// getData as text (binary read).
  std::string getString(const std::string& name) const;

  void setReadHook(ReadHook hook);

  /// The writable folder (created when missing); always ends without "/".
  void setWritablePath(const std::string& dir);
  const std::string& writablePath() const;

 private:
  Data read(const std::string& name, bool textMode) const;

  std::string assetRoot_;
  std::vector<std::string> searchPaths_;
  std::string writablePath_;
  ReadHook hook_;
};

}  // namespace engine
