#include "ads/send_analytics.h"

#include "platform/services/app_metrics.h"

void SendAnalytics::SendProgressionEvent(const std::string& AbilityName) {
  AppMetrics::ReportEvent("GameData", std::map<std::string, std::string>{{"Abilitys", AbilityName}});
}
