#include "ads/analytics_manager.h"

#include "ads/thread_dispatcher.h"
#include "platform/log/event_trace.h"
#include "platform/services/app_metrics.h"

void AnalyticsManager::ReportCustomEvent(AnalyticsType type, std::vector<std::string> data) {
  if (data.empty()) return;
  ThreadDispatcher::Enqueue([type, data = std::move(data)] {
    AppMetrics::ReportEvent(ToString(type), GetJsonFromParams(data));
  });
}

std::string AnalyticsManager::GetJsonFromParams(const std::vector<std::string>& data) {
  if (data.empty()) return "{}";
  Json value = data.back();
  for (auto name = data.rbegin() + 1; name != data.rend(); ++name) value = Json{{*name, std::move(value)}};
  // replace: text with broken UTF-8 still yields JSON instead of throwing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
