#pragma once
// The event trace: one JSON object per line, {"t":..,"f":..,"ev":kind, ...fields}, so a run can be
// checked from outside. The engine sets the clock each frame; anything may emit. Only the JSON
// library's declarations come in here: a file that builds the fields includes <nlohmann/json.hpp>.
#include <nlohmann/json_fwd.hpp>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using Json = nlohmann::ordered_json;

class EventTrace {
 public:
  // "-" writes to standard output; an empty path writes nowhere.
  static bool Open(const std::string& path);
  static void Close();
  static void SetClock(double unscaledTime, long frame);
  static void Emit(std::string_view kind);
  static void Emit(std::string_view kind, Json fields);
  // Hands what was emitted to the file now, so a killed process's trace still holds it.
  static void Flush();
  // A line could not be written (a full disk, a closed pipe); stays set after Close, until Open.
  static bool failed() { return failed_; }
  // Whether an emitted line goes anywhere: callers on a per-frame path test it before building the
  // fields, which cost allocations even when no trace is open.
  static bool isOpen() { return out_ != nullptr || capturing_; }

  // Keeps every emitted line in memory too (tests read them back).
  static void StartCapture();
  static const std::vector<Json>& Captured();
  static void StopCapture();

 private:
  friend class Engine;
  // Closes the file, stops the capture, clears a failure and sets the clock to 0.
  static void Reset();

  static inline std::FILE* out_ = nullptr;
  static inline bool ownsFile_ = false;
  static inline bool failed_ = false;
  static inline bool capturing_ = false;
  static std::vector<Json> captured_;
  static inline double time_ = 0;
  static inline long frame_ = 0;
};
