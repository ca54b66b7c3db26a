/*
 * Registers a SQLite VFS that forwards its calls to the previous default one and numbers those
 * that change files. Arming installs it on first use, then sets the kill point and zeroes the
 * counter. SQLite opens files through vfsOpen, which gives them a method table of forwarders;
 * writes, truncates, syncs and deletes pass through step(). Kill point and counter are plain
 * globals shared by the whole process, and a connection picks its VFS when it opens, so arm before
 * opening the database.
 */
#include "support/sqlite_kill_points.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace testing_support {
namespace {

// Null until install() has run, which is how install() knows not to register twice.
sqlite3_vfs* real = nullptr;
sqlite3_vfs wrapper;
// Points start at 0, so -1 matches none and the wrapper only counts.
int killPoint = -1;
int steps = 0;

// One file of the wrapper: our header, then the real file's own state.
struct File {
  // Must stay the first member: SQLite holds only a sqlite3_file*, and innerOf() casts that back
  // to File.
  sqlite3_file base;
  sqlite3_file* inner;
};

sqlite3_file* innerOf(sqlite3_file* file) {
  return reinterpret_cast<File*>(file)->inner;
}

void pointReached(int point) {
  // _exit() runs no destructors or exit handlers, so nothing gets to close the database and tidy
  // up its files.
  if (point == killPoint) _exit(kKilledAtStep);
}

// Wraps one changing call: a kill point before it and one after it.
template <typename Call>
int step(Call call) {
  // The counter moves only after the call, so both points share one step number: the third call
  // has steps == 2 and points 4 and 5. A call that returns an error still counts.
  pointReached(2 * steps);
  const int rc = call();
  pointReached(2 * steps + 1);
  ++steps;
  return rc;
}

int fileClose(sqlite3_file* f) {
  return innerOf(f)->pMethods->xClose(innerOf(f));
}
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return innerOf(f)->pMethods->xRead(innerOf(f), out, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
  return step([&] { return innerOf(f)->pMethods->xWrite(innerOf(f), in, amount, offset); });
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return step([&] { return innerOf(f)->pMethods->xTruncate(innerOf(f), size); });
}
int fileSync(sqlite3_file* f, int flags) {
  return step([&] { return innerOf(f)->pMethods->xSync(innerOf(f), flags); });
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
  return innerOf(f)->pMethods->xFileSize(innerOf(f), size);
}
int fileLock(sqlite3_file* f, int level) {
  return innerOf(f)->pMethods->xLock(innerOf(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
  return innerOf(f)->pMethods->xUnlock(innerOf(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
  return innerOf(f)->pMethods->xCheckReservedLock(innerOf(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
  return innerOf(f)->pMethods->xFileControl(innerOf(f), op, arg);
}
int fileSectorSize(sqlite3_file* f) {
  return innerOf(f)->pMethods->xSectorSize(innerOf(f));
}
int fileDeviceCharacteristics(sqlite3_file* f) {
  return innerOf(f)->pMethods->xDeviceCharacteristics(innerOf(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return innerOf(f)->pMethods->xShmMap(innerOf(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return innerOf(f)->pMethods->xShmLock(innerOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
  innerOf(f)->pMethods->xShmBarrier(innerOf(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
  return innerOf(f)->pMethods->xShmUnmap(innerOf(f), deleteFlag);
}

// Version 2: the shared-memory calls WAL needs; no memory mapping.
const sqlite3_io_methods kMethods = {
    2,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    fileShmMap,
    fileShmLock,
    fileShmBarrier,
    fileShmUnmap,
    nullptr,
    nullptr,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* own = reinterpret_cast<File*>(file);
  // The real file's state lies directly behind this struct, in the same block that SQLite
  // allocates from szOsFile, so it needs no freeing of its own.
  own->inner = reinterpret_cast<sqlite3_file*>(own + 1);
  own->base.pMethods = nullptr;
  const int rc = real->xOpen(real, name, own->inner, flags, outFlags);
  // Tests the pointer and not rc, because SQLite calls xClose whenever pMethods is set, even after
  // a failed open.
  if (own->inner->pMethods) own->base.pMethods = &kMethods;
  return rc;
}
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
  // Shares the counter with the file methods. With a rollback journal in delete mode this is the
  // commit itself: killed before it the transaction rolls back, after it the transaction stands.
  return step([&] { return real->xDelete(real, name, syncDir); });
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
  return real->xAccess(real, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return real->xFullPathname(real, name, size, out);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
  return real->xRandomness(real, size, out);
}
int vfsSleep(sqlite3_vfs*, int micros) {
  return real->xSleep(real, micros);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
  return real->xCurrentTime(real, out);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out) {
  return real->xGetLastError(real, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return real->xCurrentTimeInt64(real, out);
}

void install() {
  if (real) return;
  // Has to be looked up before the wrapper is registered, or it would find the wrapper and forward
  // to itself.
  real = sqlite3_vfs_find(nullptr);
  std::memset(&wrapper, 0, sizeof wrapper);
  wrapper.iVersion = 2;
  // Room for both parts of a file: a 16-byte File and a real size of 120 make 136.
  wrapper.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
  wrapper.mxPathname = real->mxPathname;
  wrapper.zName = "kill-points";
  wrapper.xOpen = vfsOpen;
  wrapper.xDelete = vfsDelete;
  wrapper.xAccess = vfsAccess;
  wrapper.xFullPathname = vfsFullPathname;
  wrapper.xRandomness = vfsRandomness;
  wrapper.xSleep = vfsSleep;
  wrapper.xCurrentTime = vfsCurrentTime;
  wrapper.xGetLastError = vfsGetLastError;
  wrapper.xCurrentTimeInt64 = vfsCurrentTimeInt64;
  sqlite3_vfs_register(&wrapper, /*makeDflt=*/1);
}

}  // namespace

void armSqliteKillPoint(int point) {
  install();
  killPoint = point;
  steps = 0;
}

// A counting run that ends with n steps gives the points worth trying, 0 to 2n - 1; 4 steps give 0
// to 7. A forked child counts in its own copy, which the parent does not see.
int sqliteStepsSoFar() {
  return steps;
}

}  // namespace testing_support
