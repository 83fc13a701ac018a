#pragma once
// The mediation ad network adapter: one banner, one interstitial and one rewarded ad unit over the
// mediation service. A failed interstitial or rewarded load is tried again after 2, 4, 8 ... 64 s of
// game time; a failed banner every BannerRetryTime seconds. Every SDK callback is queued on the
// dispatcher, so all reactions run on the main thread.
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_network_base.h"
#include "ads/ad_types.h"
#include "platform/services/mediation_service.h"

class AdsManager;

class AdNetworkAppLovin : public AdNetworkBase {
  COMPONENT(AdNetworkAppLovin)
 public:
  std::string BannerID, InterstitialID, RewardedID;  // copied from the ads manager once initialised
  bool BannerStatus = false;     // the banner is meant to be visible
  bool BannerWasActive = false;  // was visible when last paused or hidden
  bool BannerLoaded = false;     // the banner has an ad
  bool LoadingBanner = false;    // a banner load is in flight
  bool BannerCreated = false;    // the banner exists in the SDK
  int interAttempt = 0, rewardAttempt = 0;  // consecutive failed loads
  float BannerRetryTime = 0;     // banner retry period; 0 until initialised
  float RetryTimer = 0;          // time accumulated toward the next banner retry

  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  void Initialize() override;
  void AssignIDs();

  virtual void InitializeBannerAds();  // create the banner and start loading it
  bool HasBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void PauseBanner();
  void ResumeBanner();

  void InitializeInterstitialAds();
  bool HasInterstitial(bool doRequest) override;
  virtual void ShowInterstitial();
  void RequestInterstitial();

  void InitializeRewardedAds();
  virtual void ShowRewardedAd();
  bool HasRewarded(bool doRequest) override;
  void RequestRewardedAd();

  // Seconds before the next try after that many failures in a row.
  static float RetryDelay(int attempts);

 private:
  using AdInfo = ads_sdk::MediationAdInfo;
  using ErrorInfo = ads_sdk::MediationErrorInfo;

  void OnSdkInitialized();
  void OnBannerLoaded(std::string adUnitId, AdInfo info);
  void OnBannerFailed(std::string adUnitId, ErrorInfo error);
  void OnBannerRevenue(std::string adUnitId, AdInfo info);
  void OnInterstitialLoaded(std::string adUnitId, AdInfo info);
  void OnInterstitialFailed(std::string adUnitId, ErrorInfo error);
  void OnInterstitialHidden(std::string adUnitId, AdInfo info);
  void OnInterstitialRevenue(std::string adUnitId, AdInfo info);
  void OnRewardedLoaded(std::string adUnitId, AdInfo info);
  void OnRewardedFailed(std::string adUnitId, ErrorInfo error);
  void OnRewardedHidden(std::string adUnitId, AdInfo info);
  void OnRewardedRevenue(std::string adUnitId, AdInfo info);
  void OnRewardReceived(std::string adUnitId, ads_sdk::MediationReward reward, AdInfo info);

  void Revenue(const AdInfo& info, AdFormat format);
  void Trace(const char* op, AdFormat format) const;
  static AdsManager* Ads();

  using Subscriptions = std::vector<std::pair<void (*)(int), int>>;  // how to unsubscribe, and the id
  static void Unsubscribe(Subscriptions& subscriptions);

  int initListener_ = 0;
  Subscriptions bannerListeners_, adListeners_;
  bool loadingInterstitial_ = false;  // one load at a time: repeated queries do not pile up loads
  bool loadingRewarded_ = false;
};
