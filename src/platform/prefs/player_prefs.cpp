#include "platform/prefs/player_prefs.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

namespace {

// SQLite's dynamic typing holds the value's type: INTEGER, REAL or TEXT.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

struct Statement {
  sqlite3_stmt* handle = nullptr;
  ~Statement() { sqlite3_finalize(handle); }
};

class Store {
 public:
  ~Store() { Close(); }

  bool Open(const std::string& path) {
    Close();
    const int status = OpenFile(path);
    if (status == SQLITE_OK) return true;
    if (path == ":memory:") return false;
    // Only a file that is not a store is set aside: a locked or unreachable store is still the
    // player's progress, and starting over on top of it would hide that progress.
    if (!IsNotAStore(status)) {
      Debug::LogError("Preference store " + path + " could not be opened (" + sqlite3_errstr(status) +
                      "); this run keeps its preferences in memory only");
      return false;
    }
    std::error_code failed;
    const std::string aside = SetAside(path, failed);
    if (failed) {
      Debug::LogError("Preference store " + path + " could not be read and could not be set aside as " + aside + " (" +
                      failed.message() + "); this run keeps its preferences in memory only");
      return false;
    }
    Debug::LogWarning("Preference store " + path + " could not be read; set it aside as " + aside +
                      " and started a fresh store");
    return OpenFile(path) == SQLITE_OK;
  }

  void Close() {
    for (auto* s : {&get_, &set_, &del_}) {
      sqlite3_finalize(s->handle);
      s->handle = nullptr;
    }
    if (db_ != nullptr) sqlite3_close(db_);
    db_ = nullptr;
  }

  sqlite3* Db() {
    if (db_ == nullptr) OpenFile(":memory:");
    return db_;
  }

  // Hands the stored value of key (or null when missing) to read, then resets the statement: a
  // statement left open would hold the connection's transaction open and delay later commits.
  template <class Read>
  auto Find(const std::string& key, Read read) {
    sqlite3_stmt* s = Prepared(get_, "SELECT value FROM prefs WHERE key = ?1");
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    auto result = read(sqlite3_step(s) == SQLITE_ROW ? s : nullptr);
    sqlite3_reset(s);
    return result;
  }

  template <class Bind>
  void Write(const std::string& key, Bind bind) {
    sqlite3_stmt* s = Prepared(set_, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bind(s);
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) Debug::LogError("Preference write failed for " + key + ": " + sqlite3_errmsg(db_));
  }

  void Delete(const std::string& key) {
    sqlite3_stmt* s = Prepared(del_, "DELETE FROM prefs WHERE key = ?1");
    sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_reset(s);
  }

 private:
  // Returns SQLite's status; the first statement fails on a file that is not a database, and the
  // quick check on a damaged one.
  int OpenFile(const std::string& path) {
    int status = sqlite3_open(path.c_str(), &db_);
    // WAL with NORMAL sync: a commit reaches the log file before the write returns, so a killed
    // game loses nothing; only a power cut may lose the last commits, for microsecond writes.
    for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;", kSchema}) {
      if (status == SQLITE_OK) status = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    }
    if (status == SQLITE_OK && !QuickCheckPasses()) status = SQLITE_CORRUPT;
    if (status != SQLITE_OK) Close();
    return status;
  }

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
      if (!std::filesystem::exists(aside)) break;
    }
    std::filesystem::rename(path, aside, failed);
    if (failed) return aside;
    std::error_code absent;  // the log files exist only after an unclean end
    for (const char* suffix : {"-wal", "-shm"}) {
      std::filesystem::rename(path + suffix, aside + suffix, absent);
    }
    return aside;
  }

  sqlite3_stmt* Prepared(Statement& s, const char* sql) {
    if (s.handle == nullptr) sqlite3_prepare_v2(Db(), sql, -1, &s.handle, nullptr);
    return s.handle;
  }

  sqlite3* db_ = nullptr;
  Statement get_, set_, del_;
};

Store& TheStore() {
  static Store store;
  return store;
}

void TraceWrite(const std::string& key, Json value) {
  if (EventTrace::isOpen()) EventTrace::Emit("prefs", {{"key", key}, {"value", std::move(value)}});
}

}  // namespace

bool PlayerPrefs::Open(const std::string& path) { return TheStore().Open(path); }
void PlayerPrefs::Close() { TheStore().Close(); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  return TheStore().Find(key, [&](sqlite3_stmt* s) {
    if (s == nullptr || sqlite3_column_type(s, 0) != SQLITE_INTEGER) return defaultValue;
    return sqlite3_column_int(s, 0);
  });
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return TheStore().Find(key, [&](sqlite3_stmt* s) {
    if (s == nullptr || sqlite3_column_type(s, 0) != SQLITE_FLOAT) return defaultValue;
    return static_cast<float>(sqlite3_column_double(s, 0));
  });
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return TheStore().Find(key, [&](sqlite3_stmt* s) {
    if (s == nullptr || sqlite3_column_type(s, 0) != SQLITE_TEXT) return defaultValue;
    return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
  });
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  TheStore().Write(key, [value](sqlite3_stmt* s) { sqlite3_bind_int(s, 2, value); });
  TraceWrite(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  TheStore().Write(key, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 2, value); });
  TraceWrite(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  TheStore().Write(key, [&value](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  });
  TraceWrite(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  return TheStore().Find(key, [](sqlite3_stmt* s) { return s != nullptr; });
}

void PlayerPrefs::DeleteKey(const std::string& key) { TheStore().Delete(key); }

void PlayerPrefs::DeleteAll() { sqlite3_exec(TheStore().Db(), "DELETE FROM prefs;", nullptr, nullptr, nullptr); }

void PlayerPrefs::Save() {
  sqlite3_wal_checkpoint_v2(TheStore().Db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}
