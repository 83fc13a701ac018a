#pragma once
// The mediation ad network adapter (banner, interstitial, rewarded). Until the mediation service
// is connected it loads nothing: the has-queries answer false and no banner is ever created.
#include "ads/ad_network_base.h"

class AdNetworkAppLovin : public AdNetworkBase {
  COMPONENT(AdNetworkAppLovin)
 public:
  bool BannerStatus = false;     // the banner is meant to be visible
  bool BannerWasActive = false;  // was visible when last hidden
  bool BannerLoaded = false;     // the banner has an ad
  bool LoadingBanner = false;    // a banner load is in flight
  bool BannerCreated = false;    // the banner exists in the SDK

  void Initialize() override;
  bool HasInterstitial(bool doRequest) override;
  bool HasRewarded(bool doRequest) override;
  virtual void ShowInterstitial();
  virtual void ShowRewardedAd();
  virtual void InitializeBannerAds();  // create the banner and start loading it
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
};
