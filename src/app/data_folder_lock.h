// One game per data folder: two processes writing one settings store would
// drop each other's writes ("database is locked"). The lock is an flock() on
// a file in the folder, so it ends with the process however that ends.
#pragma once

#include <string>
#include <utility>

namespace app {

class DataFolderLock {
 public:
  enum class State { Held, InUse, Failed };

  /// The lock file's name inside the data folder.
  static constexpr const char* kFileName = "tindrovel.lock";

  DataFolderLock() = default;
  ~DataFolderLock() { release(); }
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// Takes the lock on `folder` (an existing folder), giving up at once when
  /// another process holds it. Failed: the lock file cannot be made or
  /// locked; problem() says why.
  State acquire(const std::string& folder);
  void release();
  /// Trades locks with `other` (a new folder's lock taken before the old
  /// one is let go, so that no other game slips in between).
  void swap(DataFolderLock& other) noexcept {
    std::swap(fd_, other.fd_);
    problem_.swap(other.problem_);
  }
  bool held() const { return fd_ >= 0; }
  const std::string& problem() const { return problem_; }

 private:
  int fd_ = -1;
  std::string problem_;
};

}  // namespace app
