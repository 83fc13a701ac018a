#pragma once
// The engine logger (spdlog underneath). Every written line also goes to the event trace.
#include <string_view>

class Debug {
 public:
  static void Log(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  static void LogException(std::string_view what);

  // The engine's default logger switch; the ads layer turns it off outside debug mode.
  static void SetLogEnabled(bool enabled) { logEnabled_ = enabled; }
  static bool LogEnabled() { return logEnabled_; }
  // Whether an info line goes anywhere (standard error or the trace): a caller that builds its
  // line each time may ask first, so a quiet run builds nothing.
  static bool InfoHeard();
  // Quiet keeps lines out of standard error (the trace still gets them); for tests and benchmarks.
  static void SetQuiet(bool quiet);

 private:
  static inline bool logEnabled_ = true;
};
