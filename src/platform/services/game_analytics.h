#pragma once
// Stand-in for the game-analytics SDK: design events by name, error log entries and the ad events
// of its impression tracking. Events sent before Initialize are dropped with a warning, as the SDK
// does. Main thread only; each world has its own SDK (a part of it).
#include <string>

enum class GAErrorSeverity { Undefined = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Critical = 5 };

const char* ToString(GAErrorSeverity severity);

class GameAnalytics {
 public:
  static constexpr const char* kSdk = "gameanalytics";

  static void Initialize();
  static bool IsInitialized();
  static void NewDesignEvent(const std::string& eventName);
  static void NewErrorEvent(GAErrorSeverity severity, const std::string& message);
  // Impression tracking: one event per ad impression of an ad network the game tracks.
  static void NewAdImpression(const std::string& network, const std::string& format);

 private:
  struct State;  // one world's SDK
  static State& S();
  static bool Ready(const std::string& what);
};
