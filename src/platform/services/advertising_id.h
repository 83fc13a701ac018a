#pragma once
// Stand-in for the device advertising id: a random UUID-like id made once per install and kept in
// <data dir>/advertising-id (in memory when no data directory is set). Main thread only; each world
// has its own (a part of it), with no data directory at first.
#include <string>

class AdvertisingId {
 public:
  static constexpr const char* kFileName = "advertising-id";

  // Also forgets the id read so far, so the next Get reads the new directory.
  static void SetDataDirectory(std::string directory);
  // Throws std::runtime_error when the id cannot be kept in the data directory, as the platform
  // call throws when the id is unavailable.
  static std::string Get();

  static bool LooksValid(const std::string& id);  // 8-4-4-4-12 lower-case hex digits

 private:
  struct State;  // one world's
  static State& S();
  static std::string Generate();
  static std::string ReadStored(const std::string& path);
};
