#include "platform/prefs/player_prefs.h"

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "platform/engine/world.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

namespace {

// SQLite's dynamic typing holds the value's type: INTEGER, REAL or TEXT.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

// monostate: a row that holds nothing this store hands out (an integer outside 32 bits, a blob).
using Value = std::variant<std::monostate, int, double, std::string>;
using Kept = std::optional<Value>;  // none: the key was deleted

struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

class Store {
 public:
  ~Store() { Close(); }

  bool Open(const std::string& path) {
    Close();
    int status = OpenFile(path);
    // A store the game may read but not write still holds the player's progress: play on it, and
    // let the first write report that nothing can be saved. On a read-only disk SQLite cannot make
    // the log's shared-memory file and says only that it cannot open the store.
    if (MayBeReadOnly(status, path) && OpenReadOnly(path)) {
      Debug::LogWarning("Preference store " + path + " is read-only; this run cannot save to it");
      status = SQLITE_OK;
    }
    if (status == SQLITE_OK) {
      path_ = path;
      return true;
    }
    if (path == ":memory:") return false;
    // Only a file that is not a store is set aside: a locked or unreachable store is still the
    // player's progress, and starting over on top of it would hide that progress.
    if (!IsNotAStore(status)) {
      Debug::LogError("Preference store " + path + " could not be opened (" + sqlite3_errstr(status) + ")");
      return false;
    }
    std::error_code failed;
    const std::string aside = SetAside(path, failed);
    if (failed) {
      Debug::LogError("Preference store " + path + " could not be read and could not be set aside as " + aside + " (" +
                      failed.message() + ")");
      return false;
    }
    Debug::LogWarning("Preference store " + path + " could not be read; set it aside as " + aside +
                      " and started a fresh store");
    if (OpenFile(path) != SQLITE_OK) return false;
    path_ = path;
    return true;
  }

  int Close() {
    int lost = 0;
    if (db_ != nullptr && Unsaved() > 0 && Flush(true) > 0) {
      lost = Unsaved();
      Debug::LogError("Preference store " + path_ + " did not take " + std::to_string(lost) + " values; they are lost");
    }
    kept_.clear();
    clearAll_ = false;
    failing_ = false;
    told_ = false;
    warned_.clear();
    for (auto* s : {&get_, &set_, &del_}) {
      sqlite3_finalize(s->handle);
      s->handle = nullptr;
    }
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
    path_ = ":memory:";
    return lost;
  }

  // The key's value: the one kept in memory if any, else the stored one; none when missing.
  std::optional<Value> Find(const std::string& key) {
    if (auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
    if (clearAll_) return std::nullopt;
    sqlite3_stmt* s = Prepared(get_, "SELECT value FROM prefs WHERE key = ?1");
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<Value> found;
    if (sqlite3_step(s) == SQLITE_ROW) found = Read(key, s);
    // A statement left open would hold the connection's transaction open and delay later commits.
    sqlite3_reset(s);
    return found;
  }

  // Writes straight through while the file takes writes; once one fails, keeps values in memory.
  void Write(const std::string& key, Kept value) {
    if (failing_) {
      kept_[key] = std::move(value);
      return;
    }
    if (Put(key, value)) return;
    kept_[key] = std::move(value);
    Failed();
  }

  void DeleteAll() {
    if (!failing_ && sqlite3_exec(Db(), "DELETE FROM prefs;", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    kept_.clear();
    clearAll_ = true;
    Failed();
  }

  // Writes everything kept in one transaction; returns how many values are still unsaved.
  int Flush(bool waitForLock) {
    if (Unsaved() == 0) return 0;
    sqlite3_busy_timeout(Db(), 0);  // the log is emptied only when nobody else holds the store
    EmptyLog();
    if (waitForLock) sqlite3_busy_timeout(db_, PlayerPrefs::kBusyTimeoutMs);
    const bool written = WriteKept();
    sqlite3_busy_timeout(db_, PlayerPrefs::kBusyTimeoutMs);
    if (!written) return Unsaved();
    Debug::LogWarning("Preference store " + path_ + " takes writes again (its write-ahead log checked back in and truncated); saved " +
                      std::to_string(Unsaved()) + " kept values");
    kept_.clear();
    clearAll_ = false;
    failing_ = false;
    if (writesRecovered) writesRecovered();
    return 0;
  }

  int Unsaved() const { return static_cast<int>(kept_.size()) + (clearAll_ ? 1 : 0); }

  // Whom to tell (PlayerPrefs::SetWriteListeners); they stay through a Close and a new Open.
  std::function<void()> writesFailing;
  std::function<void()> writesRecovered;

  // True the first time per opened store that a key's value is found unusable.
  bool FirstWarning(const std::string& key) { return warned_.insert(key).second; }

  sqlite3* Db() {
    if (db_ == nullptr) OpenFile(":memory:");
    return db_;
  }

 private:
  // Returns SQLite's status; the first statement fails on a file that is not a database, and the
  // quick check on a damaged one.
  int OpenFile(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
    int status = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (status == SQLITE_OK) sqlite3_busy_timeout(db_, PlayerPrefs::kBusyTimeoutMs);
    // WAL with NORMAL sync: a commit reaches the log file before the write returns, so a killed
    // game loses nothing; only a power cut may lose the last commits, for microsecond writes.
    const bool writable = (flags & SQLITE_OPEN_READWRITE) != 0;
    for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;", kSchema}) {
      if (status == SQLITE_OK && writable) status = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    }
    if (status == SQLITE_OK && !QuickCheckPasses()) status = SQLITE_CORRUPT;
    if (status != SQLITE_OK) Close();
    return status;
  }

  // Without write access to its folder SQLite cannot make the shared-memory file a WAL reader
  // needs; such a store is read as an unchanging file, as nothing here can write to it either.
  bool OpenReadOnly(const std::string& path) {
    if (OpenFile(path, SQLITE_OPEN_READONLY) == SQLITE_OK) return true;
    std::string uri = "file:";
    for (char c : path) uri += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
    return OpenFile(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) == SQLITE_OK;
  }

  static bool MayBeReadOnly(int status, const std::string& path) {
    const int primary = status & 0xff;
    std::error_code absent;
    return primary == SQLITE_READONLY || (primary == SQLITE_CANTOPEN && std::filesystem::exists(path, absent));
  }

  // The write-ahead log's pages copied into the database and the log cut to nothing. A log that
  // grew until the disk was full frees the room the retry needs; the database itself grows only
  // by the pages that changed. Harmless when the log is empty or another program holds a lock.
  void EmptyLog() { sqlite3_wal_checkpoint_v2(Db(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr); }

  static bool IsNotAStore(int status) {
    const int primary = status & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  }

  bool QuickCheckPasses() {
    Statement check;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check.handle, nullptr) != SQLITE_OK) return false;
    if (sqlite3_step(check.handle) != SQLITE_ROW) return false;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
    return text != nullptr && std::string(text) == "ok";
  }

  static std::string SetAside(const std::string& path, std::error_code& failed) {
    std::string aside;
    for (int n = 1;; ++n) {
      aside = path + ".corrupt-" + std::to_string(n);
      if (!std::filesystem::exists(aside, failed)) break;  // an error here shows in the rename below
    }
    std::filesystem::rename(path, aside, failed);
    if (failed) return aside;
    std::error_code absent;  // the log files exist only after an unclean end
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::rename(path + suffix, aside + suffix, absent);
    }
    return aside;
  }

  Value Read(const std::string& key, sqlite3_stmt* s) {
    switch (sqlite3_column_type(s, 0)) {
      case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_column_int64(s, 0);
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
        if (FirstWarning(key))
          Debug::LogWarning("Preference " + key + " holds " + std::to_string(v) + ", outside 32 bits; it reads as the default");
        return std::monostate{};
      }
      case SQLITE_FLOAT: return sqlite3_column_double(s, 0);
      case SQLITE_TEXT: return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
      default: return std::monostate{};
    }
  }

  bool Put(const std::string& key, const Kept& value) {
    sqlite3_stmt* s = value ? Prepared(set_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)")
                            : Prepared(del_, "DELETE FROM prefs WHERE key = ?1");
    if (s == nullptr) return false;
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) Bind(s, *value);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  }

  static void Bind(sqlite3_stmt* s, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) sqlite3_bind_int(s, 2, *i);
    else if (const double* d = std::get_if<double>(&value)) sqlite3_bind_double(s, 2, *d);
    else if (const auto* text = std::get_if<std::string>(&value))
      sqlite3_bind_text(s, 2, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else sqlite3_bind_null(s, 2);
  }
  bool WriteKept() {
    if (sqlite3_exec(Db(), "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    bool ok = !clearAll_ || sqlite3_exec(db_, "DELETE FROM prefs;", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (auto it = kept_.begin(); ok && it != kept_.end(); ++it) ok = Put(it->first, it->second);
    if (ok && sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
    return false;
  }

  void Failed() {
    if (failing_) return;
    failing_ = true;
    Debug::LogError("Preference store " + path_ + " cannot be written (" + sqlite3_errmsg(Db()) +
                    "); progress is kept in memory until the store takes writes again");
    if (!told_ && writesFailing) writesFailing();
    told_ = true;
  }

  sqlite3_stmt* Prepared(Statement& s, const char* sql) {
    if (s.handle == nullptr) sqlite3_prepare_v2(Db(), sql, -1, &s.handle, nullptr);
    return s.handle;
  }

  sqlite3* db_ = nullptr;
  std::string path_ = ":memory:";
  Statement get_, set_, del_;
  std::map<std::string, Kept> kept_;  // writes the file has not taken yet, newest per key
  bool clearAll_ = false;             // a DeleteAll the file has not taken yet
  bool failing_ = false;
  bool told_ = false;  // the player hears about it once per opened store
  std::set<std::string> warned_;
};

// The world's preference store (a part of it, world.h): the phone's disk, so a relaunch hands it to
// the next world; destroying the world writes what was kept and closes the file.
struct Prefs {
  static constexpr bool kOutlivesProcess = true;
  Store store;
  // Counts the calls that may have changed the file (PlayerPrefs::ChangeCount).
  std::uint64_t changes = 0;
};

Prefs& ThePrefs() { return World::Current().Part<Prefs>(); }
Store& TheStore() { return ThePrefs().store; }

template <class T>
T Typed(const std::string& key, T defaultValue) {
  const std::optional<Value> value = TheStore().Find(key);
  const T* typed = value ? std::get_if<T>(&*value) : nullptr;
  return typed != nullptr ? *typed : defaultValue;
}

// What a value the game cannot use holds, for the warning.
std::string Describe(const Value& value) {
  if (const int* i = std::get_if<int>(&value)) return std::to_string(*i);
  if (std::holds_alternative<double>(value)) return "a decimal number";
  if (std::holds_alternative<std::string>(value)) return "a text";
  return "a value that is not a number";
}

// The trace line follows the write and reaches the file at once: a killed run's trace names
// every value the store had taken (or kept, with the log saying so).
void Write(const std::string& key, Value value, Json traced) {
  Prefs& prefs = ThePrefs();
  ++prefs.changes;
  prefs.store.Write(key, std::move(value));
  if (!EventTrace::isOpen()) return;
  EventTrace::Emit("prefs", {{"key", key}, {"value", std::move(traced)}});
  EventTrace::Flush();
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) { return TheStore().Open(path); }
int PlayerPrefs::Close() { return TheStore().Close(); }

void PlayerPrefs::SetWriteListeners(std::function<void()> writesFailing, std::function<void()> writesRecovered) {
  Store& store = TheStore();
  store.writesFailing = std::move(writesFailing);
  store.writesRecovered = std::move(writesRecovered);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Typed(key, defaultValue); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue, int min, int max) {
  const std::optional<Value> value = TheStore().Find(key);
  if (!value) return defaultValue;
  const int* typed = std::get_if<int>(&*value);
  if (typed != nullptr && *typed >= min && *typed <= max) return *typed;
  // Once per key (an integer outside 32 bits has had its own warning as it was read).
  if (TheStore().FirstWarning(key))
    Debug::LogWarning("Preference " + key + " holds " + Describe(*value) + ", not a whole number from " + std::to_string(min) +
                      " to " + std::to_string(max) + "; it reads as " + std::to_string(defaultValue));
  return defaultValue;
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return static_cast<float>(Typed(key, static_cast<double>(defaultValue)));
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Typed(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, value, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Write(key, static_cast<double>(value), value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Write(key, value, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return TheStore().Find(key).has_value(); }
void PlayerPrefs::DeleteKey(const std::string& key) {
  Prefs& prefs = ThePrefs();
  ++prefs.changes;
  prefs.store.Write(key, std::nullopt);
}
void PlayerPrefs::DeleteAll() {
  Prefs& prefs = ThePrefs();
  ++prefs.changes;
  prefs.store.DeleteAll();
}

void PlayerPrefs::Save() {
  ++ThePrefs().changes;
  if (Flush(true) == 0) sqlite3_wal_checkpoint_v2(TheStore().Db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

int PlayerPrefs::Flush(bool waitForLock) {
  Prefs& prefs = ThePrefs();
  ++prefs.changes;
  return prefs.store.Flush(waitForLock);
}
std::uint64_t PlayerPrefs::ChangeCount() { return ThePrefs().changes; }
int PlayerPrefs::UnsavedCount() { return TheStore().Unsaved(); }
