/*
 * Opens or creates the lock file and takes a non-blocking exclusive flock on it; the open
 * descriptor kept in fd_ is what holds the lock.
 */
#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

DataFolderLock::State DataFolderLock::acquire(const std::string& folder) {
  // A lock held before is dropped first, so after InUse or Failed this object holds none.
  release();
  problem_.clear();
  const std::string file = folder + "/" + kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    problem_ = file + ": " + std::strerror(errno);
    return State::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because close() may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return State::InUse;
    problem_ = file + ": " + std::strerror(error);
    return State::Failed;
  }
  fd_ = fd;
  return State::Held;
}

void DataFolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor ends the flock
  fd_ = -1;
}

}  // namespace app
