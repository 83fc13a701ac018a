#pragma once
// The game's reporting layer over the analytics SDKs: the placement of the ad being shown, the
// placement, custom and ad revenue events.
#include <string>
#include <vector>

#include "ads/ad_impression_data.h"
#include "ads/ad_types.h"

namespace ads_sdk {
struct AdValue;
struct MediationAdInfo;
}  // namespace ads_sdk

class AnalyticsManager {
 public:
  // The placement of the interstitial or rewarded ad being shown in the current world; empty when
  // none was set.
  static const std::string& PlacementName();
  static void SetPlacementName(std::string name);

  // Main thread (the adapters' callbacks, already moved there). App-metrics event "Placements" with
  // one member named after the format holding PlacementName. The network is not reported.
  static void ReportPlacementEvent(AdNetwork network, AdFormat format);
  // Main thread: the report itself runs at the end of the frame, through the world's dispatcher.
  // Nothing is sent for empty data.
  static void ReportCustomEvent(AnalyticsType type, std::vector<std::string> data);
  // Main thread: the event-analytics event "ad_impression" for one paid impression.
  static void ReportRevenue_Admob(const ads_sdk::AdValue& value, const AdImpressionData& data);
  static void ReportRevenue_Applovin(const ads_sdk::MediationAdInfo& info, AdFormat format);

  // "Waterfall" or "Bidding" for the mediation networks the game knows, else the name in lower case.
  static std::string GetMaxNetworkType(const std::string& NetworkName);
  // Every element but the last names a member holding the rest: {a, b} gives {"a":"b"}, {a, b, c}
  // gives {"a":{"b":"c"}}, {a} gives "a". Names and values are escaped, so any text is valid JSON.
  static std::string GetJsonFromParams(const std::vector<std::string>& data);
  static bool IsNullOrEmpty(const std::string& value) { return value.empty(); }
};
