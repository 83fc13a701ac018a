/*
 * Turns the ad and analytics enumerators into fixed text through three overloads of ToString,
 * picked by the argument's type.
 */
#include "ads/ad_types.h"

// The names are reported to analytics and written to the trace, so they match the enumerators.
const char* ToString(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::MREC: return "MREC";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "AppOpen";
    case AdFormat::NativeAd: return "NativeAd";
    case AdFormat::RewardedInt: return "RewardedInt";
  }
  // Reached only by a number that has no enumerator, such as one cast to AdFormat. With no default
  // case in the switch, compilers can warn when a new enumerator is left out.
  return "Unknown";
}

const char* ToString(AdNetwork network) {
  switch (network) {
    case AdNetwork::Admob: return "Admob";
    case AdNetwork::Applovin: return "Applovin";
    case AdNetwork::ironSource: return "ironSource";
  }
  return "Unknown";
}

const char* ToString(AnalyticsType type) {
  switch (type) {
    case AnalyticsType::Extras: return "Extras";
    case AnalyticsType::GameData: return "GameData";
  }
  return "Unknown";
}
