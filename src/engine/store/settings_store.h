// Key-value settings store: bool, int and text values by key, on one SQLite
// database file (WAL journal) in the writable folder. Every write is its own
// durable transaction, done at once, unless it is made inside a Batch: then
// all the batch's writes reach the disk together when it ends. A process
// killed at any moment leaves each key, and each batch as a whole, with its
// old or its new values. A write that does not reach the disk logs a line.
// Beside the keys it keeps a history: an append-only list of texts.
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SettingsStore {
 public:
  enum class Type { Bool, Int, Text };
  struct Entry {
    std::string key;
    Type type;
    std::string value;  // "true"/"false", decimal, or the text itself
  };

  /// The running engine's store, opened by whoever boots the game at the
  /// path it chooses (aborts when no engine runs).
  static SettingsStore& shared();

  /// Makes the writes of its lifetime one transaction: none of them is on
  /// disk before the outermost batch ends, then all are (or none, with a log
  /// line naming them). Each write is still traced when it is made and read
  /// back by this store at once. Batches nest.
  class Batch {
   public:
    explicit Batch(SettingsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    SettingsStore& store_;
  };

  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// Opens (creating when missing) the database at `path`. A file that is not
  /// a database or is damaged is moved aside to `path + ".broken-<n>"` with a
  /// log line, and a fresh store is started. Returns false only when no store
  /// could be opened at all (then reads give defaults and writes are dropped
  /// with a log line each); openProblem() then says why, for the caller to
  /// report.
  bool open(const std::string& path);
  /// Why the last open() failed ("it is a folder", "Permission denied"), else empty.
  const std::string& openProblem() const;
  void close();
  bool isOpen() const;
  const std::string& path() const;

  /// A key that is missing, or was written with another type, gives `def`.
  bool getBool(std::string_view key, bool def) const;
  int getInt(std::string_view key, int def) const;
  std::string getString(std::string_view key, const std::string& def) const;

  /// Each write replaces the key's value and type and is durable on return.
  void setBool(std::string_view key, bool value);
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);

  /// Every key, sorted by key (the runner's `store` command).
  std::vector<Entry> entries() const;

  /// The history: texts kept in the order they were appended, in a table of
  /// their own beside the keys (which they never touch). An append is durable
  /// on return, or inside a Batch together with the batch's writes: a kill
  /// keeps both or neither. A failed append logs a line and, in a batch,
  /// drops the whole batch like a failed write.
  void appendHistory(std::string_view record);
  /// Every appended text, oldest first; empty when the store is closed.
  std::vector<std::string> history() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
