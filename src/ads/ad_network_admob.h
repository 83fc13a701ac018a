#pragma once
// The primary ad network adapter: banner, MREC (300 x 250), interstitial, rewarded and app-open ads
// over the primary ad service. Each format walks the ads manager's list of ad unit ids (a waterfall):
// a failed load tries the next id at once; after the last one the format waits for the next show or
// request, which starts again from the first. Every SDK callback is queued on the dispatcher, so all
// reactions below run on the main thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_impression_data.h"
#include "ads/ad_network_base.h"
#include "platform/services/ad_service.h"

class AdsManager;

class AdNetworkAdmob : public AdNetworkBase {
  COMPONENT(AdNetworkAdmob)
 public:
  std::unique_ptr<ads_sdk::BannerView> bannerView, mrecView;  // current banner and MREC
  std::shared_ptr<ads_sdk::InterstitialAd> interstitialAd;    // the loaded full-screen ads
  std::shared_ptr<ads_sdk::RewardedAd> rewardedAd;
  std::shared_ptr<ads_sdk::AppOpenAd> appOpenAd;
  int bannerIndex = 0, mrecIndex = 0, interIndex = 0, rewardIndex = 0, appOpenIndex = 0;  // waterfall positions
  bool m_IsShowingAppOpenAd = false;  // an app-open ad is on screen
  bool MrecStatus = false;            // the MREC is meant to be visible
  bool MrecWasActive = false;         // the MREC was visible when last paused or hidden by HideAllBanners
  bool BannerWasActive = false;       // the banner was visible when last paused or hidden
  bool LoadingAppOpen = false;        // an app-open load is in flight
  bool BannerStatus = false;          // the banner is meant to be visible
  bool ShowAppOpenOnLoad = false;     // show the app-open ad as soon as it has loaded
  AdImpressionData bannerImp, mrecImp, interImp, rewardedImp, appOpenImp;  // the last request of each format
  std::string interAdUnitId, rewardAdUnitId;

  // The scene's primary adapter, set at creation; scene loading reaches the adapter through it.
  static inline Ref<AdNetworkAdmob> instance;

  void Awake() override;
  void OnDestroy() override;

  void Initialize() override;
  void SetConfigurations();
  ads_sdk::AdRequest CreateAdRequest() const;

  virtual void ShowBanner();
  void RequestBanner();
  void HideBanner();
  void DestroyBanner();
  void PauseBanner();
  void ResumeBanner();

  virtual void ShowMREC();
  void RequestMREC();
  void HideMREC();
  void DestroyMREC();
  void PauseMrec();
  void ResumeMrec();

  virtual void ShowInterstitial();
  bool HasInterstitial(bool doRequest) override;
  void RequestInterstitial();

  virtual void ShowRewardedAd();
  bool HasRewarded(bool doRequest) override;
  void RequestRewardedAd();

  void RequestAppOpenAd();
  virtual void ShowAppOpen();
  virtual bool IsAppOpenLoaded() const;  // an app-open ad is held
  void LoadNextAppOpen();
  void DestroyAppOpen();

 private:
  using LoadError = std::optional<ads_sdk::LoadAdError>;

  void OnInitialized(ads_sdk::InitializationStatus status);
  std::string ChooseId(AdFormat format, const std::vector<std::string>& ids, int index) const;
  std::unique_ptr<ads_sdk::BannerView> MakeView(const std::string& id, ads_sdk::AdSize size, int position,
                                                void (AdNetworkAdmob::*loaded)(), void (AdNetworkAdmob::*failed)(ads_sdk::LoadAdError),
                                                void (AdNetworkAdmob::*paid)(ads_sdk::AdValue), void (AdNetworkAdmob::*impression)());

  void OnBannerLoaded();
  void OnBannerFailed(ads_sdk::LoadAdError error);
  void OnBannerPaid(ads_sdk::AdValue value);
  void OnBannerImpression();
  void OnMrecLoaded();
  void OnMrecFailed(ads_sdk::LoadAdError error);
  void OnMrecPaid(ads_sdk::AdValue value);
  void OnMrecImpression();

  void OnInterstitialLoaded(std::shared_ptr<ads_sdk::InterstitialAd> ad, LoadError error);
  void OnInterstitialOpened();
  void OnInterstitialImpression();
  void OnInterstitialPaid(ads_sdk::AdValue value);
  void OnInterstitialClosed();
  void OnRewardedLoaded(std::shared_ptr<ads_sdk::RewardedAd> ad, LoadError error);
  void OnRewardedOpened();
  void OnRewardedImpression();
  void OnRewardedPaid(ads_sdk::AdValue value);
  void OnRewardEarned(ads_sdk::Reward reward);
  void OnRewardedClosed();
  void OnAppOpenLoaded(std::shared_ptr<ads_sdk::AppOpenAd> ad, LoadError error);
  void OnAppOpenOpened();
  void OnAppOpenClosed();
  void OnAppOpenFailedToShow(ads_sdk::LoadAdError error);
  void OnAppOpenPaid(ads_sdk::AdValue value);

  void Trace(const char* op, AdFormat format) const;
  static AdsManager* Ads();

  bool loadingInterstitial_ = false;  // one load per format at a time: repeated queries do not pile up loads
  bool loadingRewarded_ = false;
  int appStateListener_ = 0;          // the ads manager's subscription to the app-state notification
};
