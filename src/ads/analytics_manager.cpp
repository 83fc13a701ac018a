/*
 * Reports placements, custom events and paid impressions to two SDKs. Placement and custom events
 * go to AppMetrics as nested JSON built by GetJsonFromParams, while revenue goes to EventAnalytics
 * as flat "ad_impression" parameters. The placement name is shared state of the current world, so
 * it has to be set before the placement or revenue event that should carry it. Custom events alone
 * wait in the world's dispatcher; the others are sent during the call.
 */
#include "ads/analytics_manager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

#include "ads/thread_dispatcher.h"
#include "platform/engine/world.h"
#include "platform/log/event_trace.h"
#include "platform/services/ad_service.h"
#include "platform/services/app_metrics.h"
#include "platform/services/event_analytics.h"
#include "platform/services/mediation_service.h"

namespace {
// The mediation service's names for its networks, by how they sell their ads.
constexpr std::array<std::string_view, 6> kWaterfall = {"google admob native", "ironsource",        "dt exchange",
                                                        "google ad manager",   "google ad manager native", "bidmachine"};
// Entries must be lower case, because names are lower-cased before the lookup. Matching is on the
// whole name: "google admob" is found here, "google admob native" in the list above.
constexpr std::array<std::string_view, 12> kBidding = {"facebook", "mintegral", "pangle",  "applovin_exchange",
                                                       "smaato native", "inmobi", "google admob", "liftoff monetize",
                                                       "tapjoy", "applovin", "smaato", "adcolony"};

std::string LowerCase(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The last parameter names the placement for the full-screen formats only.
EventParameter PlacementParameter(AdFormat format) {
  // Lower-cased here only: a placement "Shop" arrives as "shop" with the revenue but as "Shop" in
  // ReportPlacementEvent.
  if (format == AdFormat::Interstitial || format == AdFormat::Rewarded) return {"ad_placement", LowerCase(AnalyticsManager::PlacementName())};
  return {"no_placement", std::string("nothing")};
}
}  // namespace

namespace {

// The world's part: the ad a world shows is its own.
struct ShownPlacement {
  std::string name;
};

std::string& WorldPlacement() { return World::Current().Part<ShownPlacement>().name; }

}  // namespace

const std::string& AnalyticsManager::PlacementName() { return WorldPlacement(); }

void AnalyticsManager::SetPlacementName(std::string name) { WorldPlacement() = std::move(name); }

void AnalyticsManager::ReportPlacementEvent(AdNetwork /*network*/, AdFormat format) {
  // An unset placement is still reported, with an empty string as the member's value.
  AppMetrics::ReportEvent("Placements", GetJsonFromParams({ToString(format), PlacementName()}));
}

void AnalyticsManager::ReportCustomEvent(AnalyticsType type, std::vector<std::string> data) {
  if (data.empty()) return;
  // The closure owns the data, since it runs after this call has returned; the JSON is built only
  // then.
  ThreadDispatcher::Current().Enqueue([type, data = std::move(data)] {
    AppMetrics::ReportEvent(ToString(type), GetJsonFromParams(data));
  });
}

void AnalyticsManager::ReportRevenue_Admob(const ads_sdk::AdValue& value, const AdImpressionData& data) {
  const std::string format = ToString(data.Format);
  // Single precision, as the revenue has always been reported; widened for the SDK.
  const float amount = static_cast<float>(value.valueMicros) / 1000000.0f;
  // The amount arrives in millionths, so 2500000 is reported as 2.5. The unit name joins format,
  // index and unit: index 0 and unit "u" end in "(0)_u".
  EventAnalytics::LogEvent("ad_impression", {{"ad_platform", std::string("Admob")},
                                             {"ad_source", std::string("Simple Admob")},
                                             {"ad_unit_name", format + "(" + std::to_string(data.Index) + ")_" + data.AdUnit},
                                             {"ad_format", "Admob_" + format},
                                             {"value", static_cast<double>(amount)},
                                             {"currency", value.currencyCode},
                                             PlacementParameter(data.Format)});
}

void AnalyticsManager::ReportRevenue_Applovin(const ads_sdk::MediationAdInfo& info, AdFormat format) {
  const std::string name = ToString(format);
  // GetMaxNetworkType puts the selling type in the middle of the name; a network in neither list
  // appears there under its own lower-case name.
  const std::string unit =
      name + "_" + GetMaxNetworkType(info.NetworkName) + "_" + info.WaterfallInfo.TestName + "_" + info.AdUnitIdentifier;
  // Unlike the Admob value, Revenue is passed on unscaled, and the currency is fixed to USD.
  EventAnalytics::LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                             {"ad_source", info.NetworkName},
                                             {"ad_unit_name", unit},
                                             {"ad_format", "Applovin_" + name},
                                             {"value", info.Revenue},
                                             {"currency", std::string("USD")},
                                             PlacementParameter(format)});
}

std::string AnalyticsManager::GetMaxNetworkType(const std::string& NetworkName) {
  std::string name = LowerCase(NetworkName);
  if (Contains(kWaterfall, name)) return "Waterfall";
  if (Contains(kBidding, name)) return "Bidding";
  return name;
}

std::string AnalyticsManager::GetJsonFromParams(const std::vector<std::string>& data) {
  // Keeps back() below from running on an empty vector, which would be undefined.
  if (data.empty()) return "{}";
  Json value = data.back();
  // Wraps from the inside out: for {a, b, c} the value starts as "c", becomes {"b":"c"}, then
  // {"a":{"b":"c"}}. A single element skips the loop and stays a plain string.
  for (auto name = data.rbegin() + 1; name != data.rend(); ++name) value = Json{{*name, std::move(value)}};
  // replace: text with broken UTF-8 still yields JSON instead of throwing.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
