#include "platform/services/service_stand_ins.h"

#include "platform/engine/engine.h"
#include "platform/services/ad_demand.h"
#include "platform/services/ad_service.h"
#include "platform/services/advertising_id.h"
#include "platform/services/analytics_log.h"
#include "platform/services/app_metrics.h"
#include "platform/services/event_analytics.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/game_analytics.h"
#include "platform/services/mediation_service.h"
#include "platform/services/remote_config.h"
#include "platform/services/service_clock.h"
#include "platform/services/wifi_picker.h"

void ServiceStandIns::Reset() {
  ServiceClock::Reset();  // first: no service delivers what was scheduled before
  EventAnalytics::Reset();
  ads_sdk::AdService::Reset();
  ads_sdk::MediationService::Reset();
  // A fetch still waiting was dropped with the clock's work above, so it cannot refill the
  // configuration cleared here.
  ads_sdk::RemoteConfig::Reset();
  AdDemandProfile::Reset();
  GameAnalytics::Reset();
  FullScreenAd::closesByItself = true;
  AppMetrics::SetInstance(true);
  // Restores the header's default, since Open throws while this is false.
  WifiPicker::available = true;
  AnalyticsLog::SetDataDirectory("");
  AdvertisingId::SetDataDirectory("");
}
