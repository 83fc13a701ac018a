/*
 * Writes design, error and ad events to the analytics log once Initialize has been called in the
 * current world. Each New...Event method and NewAdImpression passes two gates in order: Ready,
 * which drops the event with a warning before Initialize, and AnalyticsLog::Recording, which skips
 * building JSON nobody would keep.
 */
#include "platform/services/game_analytics.h"

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/log/debug.h"
#include "platform/services/analytics_log.h"

const char* ToString(GAErrorSeverity severity) {
  switch (severity) {
    case GAErrorSeverity::Undefined: return "Undefined";
    case GAErrorSeverity::Debug: return "Debug";
    case GAErrorSeverity::Info: return "Info";
    case GAErrorSeverity::Warning: return "Warning";
    case GAErrorSeverity::Error: return "Error";
    case GAErrorSeverity::Critical: return "Critical";
  }
  // Reached only by a value outside the enumerators, such as an integer cast to the type.
  return "Undefined";
}

// The world's SDK (a part of it, world.h).
struct GameAnalytics::State {
  bool initialized = false;
};

GameAnalytics::State& GameAnalytics::S() { return World::Current().Part<State>(); }

bool GameAnalytics::IsInitialized() { return S().initialized; }

void GameAnalytics::Initialize() {
  State& s = S();
  // A repeated call changes nothing and logs no second line.
  if (s.initialized) return;
  s.initialized = true;
  Debug::Log("GameAnalytics initialised");
}

bool GameAnalytics::Ready(const std::string& what) {
  const bool initialized = IsInitialized();
  if (!initialized) Debug::LogWarning("GameAnalytics: " + what + " sent before Initialize; it is dropped");
  return initialized;
}

void GameAnalytics::NewDesignEvent(const std::string& eventName) {
  // Asked before Recording, so an event sent too early is warned about even when no log is open.
  if (!Ready("design event " + eventName)) return;
  if (!AnalyticsLog::Recording()) return;
  AnalyticsLog::Write(kSdk, "design", {{"eventId", eventName}});
}

void GameAnalytics::NewErrorEvent(GAErrorSeverity severity, const std::string& message) {
  if (!Ready("error event")) return;
  if (!AnalyticsLog::Recording()) return;
  // The severity goes out as its name, so a Warning is written as "severity": "Warning" and not as
  // 3.
  AnalyticsLog::Write(kSdk, "error", {{"severity", ToString(severity)}, {"message", message}});
}

void GameAnalytics::NewAdImpression(const std::string& network, const std::string& format) {
  if (!Ready("ad impression")) return;
  if (!AnalyticsLog::Recording()) return;
  AnalyticsLog::Write(kSdk, "ad", {{"action", "Show"}, {"adSdkName", network}, {"adType", format}});
}
