#pragma once
// The preference store: a flat map from keys to 32-bit integers, floats or strings, kept in SQLite.
// Every write is its own committed transaction in WAL mode, so a crash of the game never loses an
// acknowledged write; Save() is there for callers that ask for it and costs a checkpoint.
// A missing key, or a key holding another type, reads as the default (0, 0 or the empty string).
// Before Open() the store lives in memory (tests, benchmarks).
#include <string>

class PlayerPrefs {
 public:
  // A file that is not a readable store is renamed aside (to "<path>.corrupt-<n>") and a fresh store
  // is started, with a warning naming both files. A store that is locked by another program or
  // cannot be reached is left alone: Open logs an error and returns false, and the run keeps its
  // preferences in memory.
  static bool Open(const std::string& path);
  static void Close();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
};
