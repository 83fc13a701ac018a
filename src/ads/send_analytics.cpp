#include "ads/send_analytics.h"

#include "platform/services/app_metrics.h"

void SendAnalytics::SendProgressionEvent(const std::string& AbilityName) {
  if (!AppMetrics::HasInstance()) return;  // gameplay goes on without the SDK
  AppMetrics::ReportEvent("GameData", std::map<std::string, std::string>{{"Abilitys", AbilityName}});
}
