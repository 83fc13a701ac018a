#include "ads/send_analytics.h"

#include "platform/services/app_metrics.h"

void SendAnalytics::SendProgressionEvent(std::string_view AbilityName) {
  if (!AppMetrics::HasInstance()) return;  // gameplay goes on without the SDK
  AppMetrics::ReportEvent("GameData", "Abilitys", AbilityName);
}
