#pragma once
// The remotely tunable ads settings: shipped values from the "RemoteSettings" asset, overwritten by
// the JSON stored under "AdsSettings_Key" (and by each remote fetch, through Save). The ads manager
// holds the record the game reads (AdsManager::Settings()); there is no shared copy.
#include <string>

class AdsRemoteSettings {
 public:
  static constexpr const char* prefsKey = "AdsSettings_Key";

  bool ShowInternetPopup = true;
  bool ShowMediationOn2GB = false;
  bool ShowRewardedAd = false;
  bool ShowAdIcons = true;
  int AppOpenAfterXInterstitials = 3;
  int AppOpenAfterXRewarded = 3;
  int NextInterstitialDelay = 10;
  int MaxBannerRetryTime = 30;

  template <class V>
  void Fields(V&& field) {
    field("ShowInternetPopup", ShowInternetPopup);
    field("ShowMediationOn2GB", ShowMediationOn2GB);
    field("ShowRewardedAd", ShowRewardedAd);
    field("ShowAdIcons", ShowAdIcons);
    field("AppOpenAfterXInterstitials", AppOpenAfterXInterstitials);
    field("AppOpenAfterXRewarded", AppOpenAfterXRewarded);
    field("NextInterstitialDelay", NextInterstitialDelay);
    field("MaxBannerRetryTime", MaxBannerRetryTime);
  }

  // The shipped asset's values, then Load(): what a start of the app begins with.
  static AdsRemoteSettings Loaded();
  void Load();
  void Save(const std::string& json);
};
