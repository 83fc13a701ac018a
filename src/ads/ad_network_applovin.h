#pragma once
// The mediation ad network adapter: one banner, one interstitial and one rewarded ad unit over the
// mediation service. A failed interstitial or rewarded load is tried again after 2, 4, 8 ... 64 s of
// game time; a failed banner every bannerRetryTime seconds. Every SDK callback is queued on the
// dispatcher, so all reactions run on the main thread.
#include <string>
#include <utility>
#include <vector>

#include "ads/ad_network_base.h"
#include "ads/ad_types.h"
#include "platform/engine/ref.h"
#include "platform/services/mediation_service.h"

class AdsManager;

// A full-screen format of the mediation service (the interstitial, the rewarded ad): its unit, its
// failed loads in a row and the load in flight. The two differ only in the service calls they make
// and in whether a close runs the pending callback.
struct MediationSlot {
  AdFormat format;
  const char* retryName;                      // the name its delayed retry is invoked under
  bool (*isReady)(const std::string& adUnitId);
  void (*load)(const std::string& adUnitId);
  void (*show)(const std::string& adUnitId);
  bool paysOnClose;                           // an interstitial's close runs the pending callback
  std::string id = {};                        // copied from the ads manager once initialised
  int attempt = 0;                            // consecutive failed loads
  bool loading = false;                       // one load at a time: repeated queries do not pile up loads
};

class AdNetworkAppLovin : public AdNetworkBase {
  COMPONENT(AdNetworkAppLovin)
 public:
  // Built by its ads manager's scene, which hands over the manager: the adapter reads its ids and
  // switches and reports back to it.
  explicit AdNetworkAppLovin(AdsManager& owner);

  std::string bannerId;  // copied from the ads manager once initialised
  MediationSlot interstitial{AdFormat::Interstitial, "RequestInterstitial", &ads_sdk::MediationService::IsInterstitialReady,
                             &ads_sdk::MediationService::LoadInterstitial, &ads_sdk::MediationService::ShowInterstitial, true};
  MediationSlot rewarded{AdFormat::Rewarded, "RequestRewardedAd", &ads_sdk::MediationService::IsRewardedAdReady,
                         &ads_sdk::MediationService::LoadRewardedAd, &ads_sdk::MediationService::ShowRewardedAd, false};
  bool bannerStatus = false;     // the banner is meant to be visible
  bool bannerWasActive = false;  // was visible when last paused or hidden
  bool bannerLoaded = false;     // the banner has an ad
  bool loadingBanner = false;    // a banner load is in flight
  bool bannerCreated = false;    // the banner exists in the SDK
  float bannerRetryTime = 0;     // banner retry period; 0 until initialised
  float retryTimer = 0;          // time accumulated toward the next banner retry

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
  void OnRewardReceived(std::string adUnitId, ads_sdk::MediationReward reward, AdInfo info);

  // One lifecycle for both full-screen slots.
  template <auto& Loaded, auto& Failed, auto& Hidden, auto& Revenue>
  void SubscribeSlot(MediationSlot& slot);
  bool HasLoaded(MediationSlot& slot, bool doRequest);
  void Request(MediationSlot& slot);
  void Show(const MediationSlot& slot);
  void OnLoaded(MediationSlot& slot);
  void OnFailed(MediationSlot& slot);
  void OnHidden(MediationSlot& slot);
  void OnRevenue(const MediationSlot& slot, const AdInfo& info);
  AdFormat ShownAs(const MediationSlot& slot) const;  // the format a show or close is reported as

  void Revenue(const AdInfo& info, AdFormat format);
  void Trace(const char* op, AdFormat format) const;
  AdsManager* Ads() const;  // the owner; null, with a warning, once it has gone

  using Subscriptions = std::vector<std::pair<void (*)(int), int>>;  // how to unsubscribe, and the id
  static void Unsubscribe(Subscriptions& subscriptions);

  Ref<AdsManager> ads_;  // the owner
  int initListener_ = 0;
  Subscriptions bannerListeners_, adListeners_;
};
