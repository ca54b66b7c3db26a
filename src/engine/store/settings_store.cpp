#include "engine/store/settings_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/current_instance.h"
#include "engine/base/json_safe.h"
#include "engine/base/log.h"
#include "engine/base/trace.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings("
    "key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value BLOB NOT NULL)";
constexpr const char* kSelect = "SELECT type, value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kList = "SELECT key, type, value FROM settings ORDER BY key";
// Its own table, so that the keys and their meanings stay as they are.
constexpr const char* kHistorySchema =
    "CREATE TABLE IF NOT EXISTS history("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, record BLOB NOT NULL)";
constexpr const char* kHistoryAppend = "INSERT INTO history(record) VALUES(?1)";
constexpr const char* kHistoryList = "SELECT record FROM history ORDER BY id";

// The extra files SQLite keeps beside a WAL database; they travel with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm"};

std::string columnBytes(sqlite3_stmt* stmt, int column) {
  const void* bytes = sqlite3_column_blob(stmt, column);
  const int size = sqlite3_column_bytes(stmt, column);
  if (!bytes || size <= 0) return {};
  return std::string(static_cast<const char*>(bytes), static_cast<size_t>(size));
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::string joined(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys) out += (out.empty() ? "" : ", ") + key;
  return out;
}

}  // namespace

struct SettingsStore::Impl {
  enum class OpenResult { Ok, Damaged, Failed };

  sqlite3* db = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* list = nullptr;
  sqlite3_stmt* historyAppend = nullptr;
  sqlite3_stmt* historyList = nullptr;
  std::string path;
  std::string problem;
  std::string openProblem;
  // The running batch: how deep, whether its transaction is open, what it
  // wrote so far (for the line when it cannot be stored) and, once one of
  // its steps failed, why; the rest of its writes are then dropped.
  int batchDepth = 0;
  bool inTransaction = false;
  std::vector<std::string> batchKeys;
  std::string batchProblem;

  ~Impl() { closeDb(); }

  void closeDb() {
    for (sqlite3_stmt** stmt : {&select, &upsert, &list, &historyAppend, &historyList}) {
      sqlite3_finalize(*stmt);
      *stmt = nullptr;
    }
    // An open transaction is rolled back by the close: none of it was stored.
    if (inTransaction) {
      log("SettingsStore: closed during a batch; the writes of %s were not stored",
          joined(batchKeys).c_str());
    }
    inTransaction = false;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
  }

  // The system's reason for the last failed call when there is one ("Is a
  // directory", "Permission denied"): SQLite's own text rarely says more
  // than "unable to open database file".
  std::string reasonFor(int rc, const std::string& file) const {
    // SQLite's last system error may be a harmless probe's; the access the
    // store needs says it plainly.
    const std::string parent = std::filesystem::path(file).parent_path().string();
    const bool present = exists(file);
    if (present ? ::access(file.c_str(), R_OK | W_OK) != 0
                : ::access(parent.empty() ? "." : parent.c_str(), W_OK | X_OK) != 0) {
      return std::strerror(errno);
    }
    const int error = db ? sqlite3_system_errno(db) : 0;
    if (error != 0) return std::strerror(error);
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  }

  bool exec(const char* sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) problem = error ? error : sqlite3_errstr(rc);
    sqlite3_free(error);
    return rc == SQLITE_OK;
  }

  bool prepare(const char* sql, sqlite3_stmt** stmt) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK) {
      return true;
    }
    problem = sqlite3_errmsg(db);
    return false;
  }

  bool quickCheckPasses() {
    sqlite3_stmt* check = nullptr;
    if (!prepare("PRAGMA quick_check", &check)) return false;
    const bool ok = sqlite3_step(check) == SQLITE_ROW && columnBytes(check, 0) == "ok";
    if (!ok) problem = "integrity check failed";
    sqlite3_finalize(check);
    return ok;
  }

  OpenResult tryOpen(const std::string& file) {
    problem.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
      problem = "it is a folder";
      return OpenResult::Failed;
    }
    // A new store holds nothing that a power cut could lose: it is set up
    // without waiting for the disk (a process killed meanwhile still leaves
    // a whole journal), which saves the first boot most of its syncs.
    const bool fresh = (std::filesystem::file_size(file, ec) == 0 || ec) && !exists(file + "-wal");
    const int rc =
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      problem = reasonFor(rc, file);
      closeDb();
      return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? OpenResult::Damaged : OpenResult::Failed;
    }
    sqlite3_busy_timeout(db, 2000);
    // WAL with FULL sync: every commit is on disk when the write returns, and a
    // process killed mid-write leaves the last committed state.
    const bool ready = (!fresh || exec("PRAGMA synchronous=OFF")) &&
                       exec("PRAGMA journal_mode=WAL") && quickCheckPasses() && exec(kSchema) &&
                       exec(kHistorySchema) && exec("PRAGMA synchronous=FULL") &&
                       prepare(kSelect, &select) && prepare(kUpsert, &upsert) &&
                       prepare(kList, &list) && prepare(kHistoryAppend, &historyAppend) &&
                       prepare(kHistoryList, &historyList);
    if (ready) return OpenResult::Ok;
    const int code = sqlite3_errcode(db);
    // A file we can read but cannot use (not a database, damaged, someone
    // else's schema) is set aside; I/O trouble such as a missing folder is not.
    const bool cannotAccess = code == SQLITE_CANTOPEN || code == SQLITE_IOERR ||
                              code == SQLITE_READONLY || code == SQLITE_PERM ||
                              code == SQLITE_FULL || code == SQLITE_BUSY;
    if (cannotAccess) problem = reasonFor(code, file);
    closeDb();
    return cannotAccess ? OpenResult::Failed : OpenResult::Damaged;
  }

  // Moves the database and its companions to the first free "<path>.broken-<n>".
  std::string moveAside(const std::string& file) {
    int n = 1;
    while (exists(file + ".broken-" + std::to_string(n))) ++n;
    const std::string target = file + ".broken-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) return {};
    for (const char* suffix : kCompanionSuffixes) {
      if (exists(file + suffix)) std::filesystem::rename(file + suffix, target + suffix, ec);
    }
    return target;
  }

  // Runs `stmt` once with no result rows wanted; resets it for the next use.
  bool stepDone(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  }

  // Type and value of `key`, or nothing when missing or the store is closed.
  bool lookup(std::string_view key, Type& type, std::string& value) {
    if (!select) return false;
    sqlite3_bind_blob(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const bool found = sqlite3_step(select) == SQLITE_ROW;
    if (found) {
      type = static_cast<Type>(sqlite3_column_int(select, 0));
      value = columnBytes(select, 1);
    }
    sqlite3_reset(select);
    sqlite3_clear_bindings(select);
    return found;
  }

  void beginBatch() {
    if (batchDepth++ > 0) return;
    batchKeys.clear();
    batchProblem.clear();
    // A closed store drops each write with its own line.
    if (!db) return;
    // IMMEDIATE takes the write lock now, so the batch cannot fail half way
    // for want of it.
    if (exec("BEGIN IMMEDIATE")) {
      inTransaction = true;
    } else {
      batchProblem = problem;
    }
  }

  void endBatch() {
    if (batchDepth == 0 || --batchDepth > 0) return;
    const bool wasOpen = inTransaction;
    inTransaction = false;
    if (!wasOpen || (batchProblem.empty() && exec("COMMIT"))) return;
    const std::string reason = batchProblem.empty() ? problem : batchProblem;
    if (!sqlite3_get_autocommit(db)) exec("ROLLBACK");
    if (!batchKeys.empty()) {
      log("SettingsStore: the writes of %s were not stored: %s", joined(batchKeys).c_str(),
          reason.c_str());
    }
  }

  bool write(std::string_view key, Type type, std::string_view value) {
    const int keySize = static_cast<int>(key.size());
    if (!upsert) {
      log("SettingsStore: writing %.*s dropped: %s", keySize, key.data(),
          openProblem.empty() ? "the store is not open"
                              : ("cannot open " + path + ": " + openProblem).c_str());
      return false;
    }
    if (batchDepth > 0 && !batchProblem.empty()) {
      log("SettingsStore: writing %.*s dropped: %s", keySize, key.data(), batchProblem.c_str());
      return false;
    }
    sqlite3_bind_blob(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, static_cast<int>(type));
    // A zero-length blob must not be bound as NULL: the column is NOT NULL.
    sqlite3_bind_blob(upsert, 3, value.empty() ? "" : value.data(), static_cast<int>(value.size()),
                      SQLITE_TRANSIENT);
    if (stepDone(upsert)) {
      if (inTransaction) batchKeys.emplace_back(key);
      return true;
    }
    const std::string reason = sqlite3_errmsg(db);
    log("SettingsStore: writing %.*s failed: %s", keySize, key.data(), reason.c_str());
    // The batch is all or nothing: its earlier writes go too (at its end).
    if (inTransaction) batchProblem = reason;
    return false;
  }

  bool append(std::string_view record) {
    if (!historyAppend) {
      log("SettingsStore: a history record dropped: %s",
          openProblem.empty() ? "the store is not open"
                              : ("cannot open " + path + ": " + openProblem).c_str());
      return false;
    }
    if (batchDepth > 0 && !batchProblem.empty()) {
      log("SettingsStore: a history record dropped: %s", batchProblem.c_str());
      return false;
    }
    sqlite3_bind_blob(historyAppend, 1, record.empty() ? "" : record.data(),
                      static_cast<int>(record.size()), SQLITE_TRANSIENT);
    if (stepDone(historyAppend)) {
      if (inTransaction) batchKeys.emplace_back("a history record");
      return true;
    }
    const std::string reason = sqlite3_errmsg(db);
    log("SettingsStore: a history record failed: %s", reason.c_str());
    if (inTransaction) batchProblem = reason;
    return false;
  }
};

SettingsStore& SettingsStore::shared() {
  return CurrentInstance<SettingsStore>::require("SettingsStore::shared");
}

SettingsStore::Batch::Batch(SettingsStore& store) : store_(store) {
  store_.impl_->beginBatch();
}

SettingsStore::Batch::~Batch() {
  store_.impl_->endBatch();
}

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::open(const std::string& path) {
  close();
  impl_->path = path;
  impl_->openProblem.clear();
  Impl::OpenResult result = impl_->tryOpen(path);
  if (result == Impl::OpenResult::Damaged) {
    const std::string problem = impl_->problem;
    const std::string aside = impl_->moveAside(path);
    if (aside.empty()) {
      log("SettingsStore: %s is damaged (%s) and cannot be moved aside", path.c_str(),
          problem.c_str());
    } else {
      log("SettingsStore: %s is damaged (%s); moved it to %s and started a fresh store",
          path.c_str(), problem.c_str(), aside.c_str());
      result = impl_->tryOpen(path);
    }
  }
  if (result != Impl::OpenResult::Ok) {
    // Said by the caller, once, where the player sees it (boot) or in the log.
    impl_->openProblem = impl_->problem.empty() ? "unknown error" : impl_->problem;
    impl_->closeDb();
    return false;
  }
  return true;
}

const std::string& SettingsStore::openProblem() const {
  return impl_->openProblem;
}

void SettingsStore::close() {
  impl_->closeDb();
}

bool SettingsStore::isOpen() const {
  return impl_->db != nullptr;
}

const std::string& SettingsStore::path() const {
  return impl_->path;
}

bool SettingsStore::getBool(std::string_view key, bool def) const {
  Type type = Type::Text;
  std::string value;
  if (!impl_->lookup(key, type, value) || type != Type::Bool) return def;
  if (value == "true") return true;
  if (value == "false") return false;
  return def;
}

int SettingsStore::getInt(std::string_view key, int def) const {
  Type type = Type::Text;
  std::string value;
  if (!impl_->lookup(key, type, value) || type != Type::Int) return def;
  int parsed = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  if (ec != std::errc() || end != value.data() + value.size()) return def;
  return parsed;
}

std::string SettingsStore::getString(std::string_view key, const std::string& def) const {
  Type type = Type::Text;
  std::string value;
  if (!impl_->lookup(key, type, value) || type != Type::Text) return def;
  return value;
}

void SettingsStore::setBool(std::string_view key, bool value) {
  if (!impl_->write(key, Type::Bool, value ? "true" : "false")) return;
  if (traceEnabled()) {
    traceEvent({{"ev", "store"}, {"key", toJsonSafe(key)}, {"type", "bool"}, {"value", value}});
  }
}

void SettingsStore::setInt(std::string_view key, int value) {
  if (!impl_->write(key, Type::Int, std::to_string(value))) return;
  if (traceEnabled()) {
    traceEvent({{"ev", "store"}, {"key", toJsonSafe(key)}, {"type", "int"}, {"value", value}});
  }
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
  if (!impl_->write(key, Type::Text, value)) return;
  if (traceEnabled()) {
    traceEvent({{"ev", "store"},
                {"key", toJsonSafe(key)},
                {"type", "text"},
                {"value", toJsonSafe(value)}});
  }
}

std::vector<SettingsStore::Entry> SettingsStore::entries() const {
  std::vector<Entry> out;
  sqlite3_stmt* list = impl_->list;
  if (!list) return out;
  while (sqlite3_step(list) == SQLITE_ROW) {
    const int type = sqlite3_column_int(list, 1);
    if (type < 0 || type > static_cast<int>(Type::Text)) continue;
    out.push_back({columnBytes(list, 0), static_cast<Type>(type), columnBytes(list, 2)});
  }
  sqlite3_reset(list);
  return out;
}

void SettingsStore::appendHistory(std::string_view record) {
  impl_->append(record);
}

std::vector<std::string> SettingsStore::history() const {
  std::vector<std::string> out;
  sqlite3_stmt* list = impl_->historyList;
  if (!list) return out;
  while (sqlite3_step(list) == SQLITE_ROW) out.push_back(columnBytes(list, 0));
  sqlite3_reset(list);
  return out;
}

}  // namespace engine
