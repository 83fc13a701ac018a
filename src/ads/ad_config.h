#pragma once
// The shipped ad configuration (assets/ad-config.json): the primary service's application id and
// ad unit id lists per format, the mediation service's ad unit ids and SDK key, and the default
// "AdmobSettings" record. Ids and the key are configuration: they are never written to the log.
#include <string>
#include <vector>

#include "ads/admob_ad_units.h"

class AdsManager;

struct AdConfig {
  std::string AppID;
  std::vector<std::string> BannerIDs, MrecIDs, InterstitialIDs, RewardedIDs, AppOpenIDs;
  std::string MaxBanner, MaxInterstitial, MaxRewarded;
  std::string MaxSDKKey;
  AdmobAdUnits AdmobDefaults;  // the file's "AdmobAdUnits" member

  template <class V>
  void Fields(V&& field) {
    field("AppID", AppID);
    field("BannerIDs", BannerIDs);
    field("MrecIDs", MrecIDs);
    field("InterstitialIDs", InterstitialIDs);
    field("RewardedIDs", RewardedIDs);
    field("AppOpenIDs", AppOpenIDs);
    field("MaxBanner", MaxBanner);
    field("MaxInterstitial", MaxInterstitial);
    field("MaxRewarded", MaxRewarded);
    field("MaxSDKKey", MaxSDKKey);
  }

  // Read once; a missing or unreadable file gives empty ids (no ads), with a warning.
  static const AdConfig& Shipped();
  void ApplyTo(AdsManager& ads) const;
};
