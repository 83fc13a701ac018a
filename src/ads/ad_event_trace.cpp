/*
 * Writes one record per ad event to the event trace and works out which placement name such an
 * event belongs to.
 */
#include "ads/ad_event_trace.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "ads/analytics_manager.h"
#include "platform/log/event_trace.h"

void TraceAdEvent(const char* op, AdFormat format, std::optional<AdNetwork> network, const std::string& placement) {
  if (!EventTrace::isOpen()) return;
  // All four keys are written each time, with null for an absent value.
  EventTrace::Emit("ad", {{"op", op},
                          {"format", ToString(format)},
                          {"network", network ? Json(ToString(*network)) : Json(nullptr)},
                          {"placement", placement.empty() ? Json(nullptr) : Json(placement)}});
}

std::string PlacementOf(const char* op, AdFormat format) {
  // The view makes == compare characters; on two plain char pointers it would compare addresses.
  const std::string_view what = op;
  const bool fullScreen = format == AdFormat::Interstitial || format == AdFormat::Rewarded || format == AdFormat::RewardedInt;
  if (!fullScreen || what == "load" || what == "fail") return {};
  return AnalyticsManager::PlacementName();
}
