#pragma once
// The primary ad network adapter (banner, MREC, interstitial, rewarded, app-open). Until the ad
// service is connected it loads nothing: the has-queries answer false and the show calls show
// nothing, while the flags the ads manager reads behave as they will then.
#include "ads/ad_network_base.h"

class AdNetworkAdmob : public AdNetworkBase {
  COMPONENT(AdNetworkAdmob)
 public:
  bool MrecStatus = false;         // the MREC is meant to be visible
  bool MrecWasActive = false;      // the MREC was visible when last hidden by HideAllBanners
  bool BannerWasActive = false;    // the banner was visible when last hidden
  bool BannerStatus = false;       // the banner is meant to be visible
  bool ShowAppOpenOnLoad = false;  // show the app-open ad as soon as it has loaded

  // The scene's primary adapter, set at creation; scene loading reaches the adapter through it.
  static inline Ref<AdNetworkAdmob> instance;

  void Awake() override;
  void OnDestroy() override;

  void Initialize() override;
  bool HasInterstitial(bool doRequest) override;
  bool HasRewarded(bool doRequest) override;
  virtual void ShowInterstitial();
  virtual void ShowRewardedAd();
  virtual void ShowBanner();
  virtual void ShowMREC();
  virtual void ShowAppOpen();
  void HideBanner();
  void DestroyBanner();
  void HideMREC();
  void DestroyMREC();
  virtual bool IsAppOpenLoaded() const;  // an app-open ad is held
};
