/*
 * Turns custom app events into entries of the analytics log. The three ReportEvent overloads check
 * for an instance first, then bring their parameters into one JSON object and hand it to
 * AnalyticsLog::Write under kSdk. The instance flag lives in the current world's State, so
 * SetInstance affects that world alone.
 */
#include "platform/services/app_metrics.h"

#include <stdexcept>

#include "platform/engine/world.h"
#include "platform/json/json_text.h"
#include "platform/log/debug.h"
#include "platform/services/analytics_log.h"

// The world's SDK (a part of it, world.h).
struct AppMetrics::State {
  bool hasInstance = true;
};

AppMetrics::State& AppMetrics::S() { return World::Current().Part<State>(); }

bool AppMetrics::HasInstance() { return S().hasInstance; }
void AppMetrics::SetInstance(bool present) { S().hasInstance = present; }

void AppMetrics::RequireInstance(const std::string& name) {
  if (!HasInstance()) throw std::logic_error("AppMetrics has no instance; event " + name + " was not reported");
}

void AppMetrics::ReportEvent(const std::string& name, const std::string& jsonText) {
  RequireInstance(name);
  // Parsed before anyone asks whether events are recorded, so malformed text is warned about even
  // when nothing would be written.
  Json params = ParseJson(jsonText);
  if (params.is_discarded() || !params.is_object()) {
    Debug::LogWarning("AppMetrics: event " + name + " has parameters that are not a JSON object; it is dropped");
    return;
  }
  AnalyticsLog::Write(kSdk, name, std::move(params));
}

void AppMetrics::ReportEvent(const std::string& name, const std::map<std::string, std::string>& params) {
  RequireInstance(name);
  // Comes after RequireInstance, so a missing instance throws whether or not events are recorded.
  if (!AnalyticsLog::Recording()) return;
  Json object = Json::object();
  for (const auto& [key, value] : params) object[key] = value;
  AnalyticsLog::Write(kSdk, name, std::move(object));
}

void AppMetrics::ReportEvent(const std::string& name, std::string_view key, std::string_view value) {
  RequireInstance(name);
  if (!AnalyticsLog::Recording()) return;
  AnalyticsLog::Write(kSdk, name, Json{{std::string(key), std::string(value)}});
}
