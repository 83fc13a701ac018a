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
#include "platform/engine/ref.h"
#include "platform/services/ad_service.h"

class AdsManager;

// A banner-style format (the banner, the MREC): its view, its place in the waterfall and whether
// the game wants it on screen. The two differ only in the view's size and place.
struct BannerSlot {
  explicit BannerSlot(AdFormat slotFormat) : format(slotFormat) {}

  AdFormat format;
  std::unique_ptr<ads_sdk::BannerView> view;  // the current view, none until the first request
  int index = 0;                              // waterfall position
  bool status = false;                        // meant to be visible
  bool wasActive = false;                     // was visible when last paused or hidden by HideAllBanners
  AdImpressionData imp;                       // the last request
};

class AdNetworkAdmob;

// A full-screen format that is loaded ahead and shown on demand (the interstitial, the rewarded ad).
// The two differ in how they show and in what an impression reports and a close pays.
template <class Ad>
struct FullScreenSlot {
  FullScreenSlot(AdFormat slotFormat, void (AdNetworkAdmob::*impression)(), void (AdNetworkAdmob::*closed)())
      : format(slotFormat), onImpression(impression), onClosed(closed) {}

  AdFormat format;
  void (AdNetworkAdmob::*onImpression)();  // the format's own reaction to an impression
  void (AdNetworkAdmob::*onClosed)();      // and to the ad being closed
  std::shared_ptr<Ad> ad;  // the loaded ad, none while loading or after a failed waterfall
  int index = 0;           // waterfall position
  std::string adUnitId;    // the id of the last request
  AdImpressionData imp;    // the last request
  bool loading = false;    // one load at a time: repeated queries do not pile up loads
};

class AdNetworkAdmob : public AdNetworkBase {
  COMPONENT(AdNetworkAdmob)
 public:
  // Built by its ads manager's scene, which hands over the manager: the adapter reads its ids and
  // switches and reports back to it.
  explicit AdNetworkAdmob(AdsManager& owner);

  BannerSlot banner{AdFormat::Banner}, mrec{AdFormat::MREC};
  FullScreenSlot<ads_sdk::InterstitialAd> interstitial{AdFormat::Interstitial, &AdNetworkAdmob::OnInterstitialImpression,
                                                       &AdNetworkAdmob::OnInterstitialClosed};
  FullScreenSlot<ads_sdk::RewardedAd> rewarded{AdFormat::Rewarded, &AdNetworkAdmob::OnRewardedImpression,
                                               &AdNetworkAdmob::OnRewardedClosed};
  std::shared_ptr<ads_sdk::AppOpenAd> appOpenAd;  // the loaded app-open ad
  int appOpenIndex = 0;                           // its waterfall position
  bool showingAppOpen = false;  // an app-open ad is on screen
  bool loadingAppOpen = false;        // an app-open load is in flight
  bool showAppOpenOnLoad = false;     // show the app-open ad as soon as it has loaded
  AdImpressionData appOpenImp;        // the last app-open request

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

  // One banner-style lifecycle for both banner slots.
  void ShowView(BannerSlot& slot);
  void RequestView(BannerSlot& slot);
  void HideView(BannerSlot& slot);
  void DestroyView(BannerSlot& slot);
  void PauseView(BannerSlot& slot);
  void OnViewLoaded(BannerSlot& slot);
  void OnViewFailed(BannerSlot& slot);
  void OnViewImpression(const BannerSlot& slot) const;

  // One load-ahead lifecycle for both full-screen slots.
  template <class Ad>
  bool HasLoaded(FullScreenSlot<Ad>& slot, bool doRequest);
  template <class Ad>
  void RequestFullScreen(FullScreenSlot<Ad>& slot);
  template <class Ad>
  void OnFullScreenLoaded(FullScreenSlot<Ad>& slot, std::shared_ptr<Ad> ad, LoadError error);
  template <class Ad>
  void Reload(FullScreenSlot<Ad>& slot);
  void OnInterstitialImpression();
  void OnInterstitialClosed();
  void OnRewardedImpression();
  void OnRewardEarned(ads_sdk::Reward reward);
  void OnRewardedClosed();
  void OnAppOpenLoaded(std::shared_ptr<ads_sdk::AppOpenAd> ad, LoadError error);
  void OnAppOpenOpened();
  void OnAppOpenClosed();
  void OnAppOpenFailedToShow(ads_sdk::LoadAdError error);
  void OnAppOpenPaid(ads_sdk::AdValue value);

  void Trace(const char* op, AdFormat format) const;
  AdsManager* Ads() const;  // the owner; null, with a warning, once it has gone
  std::size_t WaterfallLength(AdFormat format) const;

  Ref<AdsManager> ads_;               // the owner
  int appStateListener_ = 0;          // the ads manager's subscription to the app-state notification
};
