#pragma once
// The preference store: a flat map from keys to 32-bit integers, floats or strings, kept in SQLite.
// Every write is its own committed transaction in WAL mode, so a crash of the game never loses an
// acknowledged write; Save() is there for callers that ask for it and costs a checkpoint.
// A missing key, or a key holding another type, reads as the default (0, 0 or the empty string);
// so does an integer outside 32 bits, with a warning naming the key. The range-checked GetInt is
// for values the game can only use within bounds (a rank, a balance): outside them, or of another
// type, the value reads as the default, with one warning naming the key.
// Before Open() the store lives in memory (tests, benchmarks).
// Each world has its own store (a part of it): destroying the world writes what was kept and closes
// the file, and a new world starts on a fresh in-memory store until the runner opens the file of
// its data directory; a relaunch (Engine::Relaunch) hands the open store to the next world.
//
// A write the file does not take (a full disk, a read-only file, a lock another program keeps past
// the busy timeout) is kept in memory, newest value per key, and reads see it. From then on writes
// go to memory, and Save(), Flush() and Close() try to write everything kept in one transaction;
// the first success empties it, logs a warning and calls the recovered listener. The first failure
// logs one error and calls the failing listener, once per opened store, so the player can be told;
// later failures stay quiet. Before each such try the write-ahead log is checked back into the database
// and truncated: on a full disk the log itself may be what fills it, and nothing else frees it.
#include <cstdint>
#include <functional>
#include <string>

class PlayerPrefs {
 public:
  // A file that is not a readable store is renamed aside (to "<path>.corrupt-<n>") and a fresh store
  // is started, with a warning naming both files. A store that is locked by another program past
  // the busy timeout, or cannot be reached, is left alone: Open logs an error and returns false.
  // A store on a read-only disk, or in a folder the game may not write, is opened to be read.
  static bool Open(const std::string& path);
  // Tries once more to write what is kept in memory (waiting for a lock as a write does); what
  // still cannot be written is lost, and the log says how many values. Returns that count.
  static int Close();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static int GetInt(const std::string& key, int defaultValue, int min, int max);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();

  // Tries to write the values kept in memory; returns how many are still unsaved (0: all stored).
  // Without waitForLock a lock another program holds fails the try at once instead of after the
  // busy timeout, so that a retry during play never stalls a frame.
  static int Flush(bool waitForLock = true);
  // Values kept in memory because the file did not take them.
  static int UnsavedCount();
  // Counts the calls that may have changed the file (writes, deletes, saves, flushes): a host that
  // keeps the file somewhere else as well (the browser's storage) copies it when the count moves.
  static std::uint64_t ChangeCount();

  // Whom the world's store tells, on the main thread: writesFailing once per opened store when the
  // first write fails, writesRecovered when a retry has written everything that was kept. They
  // stay through Close and Open; empty functions tell nobody.
  static void SetWriteListeners(std::function<void()> writesFailing, std::function<void()> writesRecovered);
  // How long a write waits for a lock held by another connection before it counts as failed.
  static constexpr int kBusyTimeoutMs = 1000;
};
