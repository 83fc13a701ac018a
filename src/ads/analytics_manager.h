#pragma once
// The game's reporting layer over the analytics SDKs: the placement of the ad being shown and the
// custom event families.
#include <string>
#include <vector>

#include "ads/ad_types.h"

class AnalyticsManager {
 public:
  // The placement of the interstitial or rewarded ad being shown; empty when none was set.
  static inline std::string PlacementName;

  // Any thread: the report itself runs on the main thread, through the dispatcher. Nothing is
  // sent for empty data.
  static void ReportCustomEvent(AnalyticsType type, std::vector<std::string> data);

  // Every element but the last names a member holding the rest: {a, b} gives {"a":"b"}, {a, b, c}
  // gives {"a":{"b":"c"}}, {a} gives "a". Names and values are escaped, so any text is valid JSON.
  static std::string GetJsonFromParams(const std::vector<std::string>& data);
  static bool IsNullOrEmpty(const std::string& value) { return value.empty(); }
};
