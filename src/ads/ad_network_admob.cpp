/*
 * Runs the AdMob side of the ads: it loads, shows and reloads banner, MREC, interstitial, rewarded
 * and app-open ads. Each format walks its own list of unit ids: a failed load tries the next id,
 * and a closed full-screen ad starts again from the first. SDK events come back through Queued
 * member callbacks, which update the state, write the trace and report impressions and revenue.
 * Shows do nothing until OnInitialized has set isInitialized, or, for interstitial and rewarded,
 * until an ad object exists. The ads manager supplies ids and settings and may be absent, so its
 * pointer is checked before use.
 */
#include "ads/ad_network_admob.h"

#include "ads/ad_constants.h"
#include "ads/ad_event_trace.h"
#include "ads/ads_manager.h"
#include "ads/analytics_manager.h"
#include "ads/queued_callback.h"
#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/services/game_analytics.h"

using namespace ads_sdk;

namespace {
constexpr int kHalfBannerWidth = 320;

// A failed load moves to the next id of the format's list; past the last one the format starts
// again from the first, but only at the next show or request. True when the next id is to be loaded.
bool NextInWaterfall(int& index, std::size_t length) {
  // With three ids, index 0 goes to 1 and 1 to 2, both true; 2 goes to 3, which is reset to 0 with
  // false. A length of 0 gives false at once, so a missing manager ends the retries.
  index += 1;
  if (static_cast<std::size_t>(index) < length) return true;
  index = 0;
  return false;
}

const std::vector<std::string>& IdsOf(const AdsManager& ads, AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return ads.BannerIDs;
    case AdFormat::MREC: return ads.MrecIDs;
    case AdFormat::Rewarded: return ads.RewardedIDs;
    case AdFormat::AppOpen: return ads.AppOpenIDs;
    // Formats without a case of their own share the interstitial list.
    default: return ads.InterstitialIDs;
  }
}

std::size_t WaterfallLength(AdFormat format) {
  AdsManager* ads = AdsManager::Instance();
  return ads != nullptr ? IdsOf(*ads, format).size() : 0;
}
}  // namespace

// ---- lifecycle and start ----

void AdNetworkAdmob::Awake() {
  // A later scene's copy (removed with its duplicate ads manager) must not replace the kept adapter.
  if (gameObject()->destroying()) return;
  // The first live adapter keeps the role; only one whose object is being destroyed is replaced.
  if (!instance || instance->gameObject()->destroying()) instance = this;
}

void AdNetworkAdmob::OnDestroy() {
  // A duplicate that goes away must not clear the pointer to the kept adapter.
  if (instance == this) instance = nullptr;
  // The id 0 means no listener is registered. Removing it here stops the service from calling on
  // behalf of a destroyed adapter.
  if (appStateListener_ != 0) AdService::AppStateChanged().Remove(appStateListener_);
  appStateListener_ = 0;
}

void AdNetworkAdmob::Initialize() {
  // The request configuration has to be in place before the service starts and the first ads are
  // requested.
  SetConfigurations();
  AdService::Initialize(Queued(this, &AdNetworkAdmob::OnInitialized));
  // A repeated Initialize must not add a second listener, or each state change would be handled
  // twice.
  if (appStateListener_ != 0) return;
  // The notification may come on the service's thread; the manager's handler only queues.
  appStateListener_ = AdService::AppStateChanged().Add([ads = Ref<AdsManager>(Ads())](AppState state) {
    // The Ref is checked on each call because the manager may be gone by the time a notification
    // arrives.
    if (AdsManager* manager = ads.get()) manager->OnAppStateChanged(static_cast<int>(state));
  });
}

void AdNetworkAdmob::SetConfigurations() {
  AdsManager* ads = Ads();
  AdService::SetRequestConfiguration(RequestConfiguration{ads != nullptr && ads->IsForFamily});
}

AdRequest AdNetworkAdmob::CreateAdRequest() const {
  AdsManager* ads = Ads();
  AdRequest request;
  // The value "1" asks for non-personalised ads. It is also what a missing manager gives, so
  // personalisation needs an explicit yes.
  request.extras["npa"] = ads != nullptr && ads->PersonalizedAds ? "0" : "1";
  return request;
}

void AdNetworkAdmob::OnInitialized(InitializationStatus /*status*/) {
  // Set before the subscribers run, since ShowBanner and the other guarded calls they may make
  // return at once while it is false.
  isInitialized = true;
  Debug::Log("AdNetworkAdmob initialised");
  // Rewarded ads are requested even when the player has removed ads; interstitial and app-open ads
  // are not. App-open ads are also left out when the manager is set to IsForFamily.
  RequestRewardedAd();
  if (!AdConstants::AdsRemoved()) {
    RequestInterstitial();
    AdsManager* ads = Ads();
    if (ads == nullptr || !ads->IsForFamily) RequestAppOpenAd();
  }
  // Copied: a subscriber may subscribe or unsubscribe while the list runs.
  const auto subscribers = AdsManager::OnAdmobInitSuccess;
  for (const auto& subscriber : subscribers) {
    if (subscriber) subscriber();
  }
}

// The published sample unit in test mode, else the id at the format's waterfall position; empty
// when there is none, and an empty id loads nothing.
std::string AdNetworkAdmob::ChooseId(AdFormat format, const std::vector<std::string>& ids, int index) const {
  AdsManager* ads = Ads();
  // In test mode the index is ignored: a failed load still advances the position, but the sample
  // id stays the same.
  if (ads != nullptr && ads->TestAds) return AdConstants::GetAdmobTestID(format);
  if (index >= 0 && static_cast<std::size_t>(index) < ids.size() && !ids[index].empty()) return ids[index];
  Debug::LogWarning(std::string("AdNetworkAdmob: no ") + ToString(format) + " ad unit id at waterfall position " +
                    std::to_string(index) + "; nothing is loaded");
  return {};
}

// ---- banner and MREC ----

std::unique_ptr<BannerView> AdNetworkAdmob::MakeView(const std::string& id, AdSize size, int position,
                                                     void (AdNetworkAdmob::*loaded)(), void (AdNetworkAdmob::*failed)(LoadAdError),
                                                     void (AdNetworkAdmob::*paid)(AdValue), void (AdNetworkAdmob::*impression)()) {
  auto view = std::make_unique<BannerView>(id, size, static_cast<Position>(position));
  // Handlers are attached before LoadAd, so a quick result cannot arrive while there is nobody to
  // receive it.
  view->OnBannerAdLoaded = Queued(this, loaded);
  view->OnBannerAdLoadFailed = Queued(this, failed);
  view->OnAdPaid = Queued(this, paid);
  view->OnAdImpressionRecorded = Queued(this, impression);
  view->LoadAd(CreateAdRequest());
  return view;
}

void AdNetworkAdmob::ShowBanner() {
  // BannerStatus means the banner is wanted on screen, not that an ad has loaded. A second call
  // while the first is still loading therefore starts no second request.
  if (!isInitialized || BannerStatus) return;
  BannerStatus = true;
  // A view kept by HideBanner is shown again without a new request.
  if (bannerView) bannerView->Show();
  else RequestBanner();
}

void AdNetworkAdmob::RequestBanner() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  const std::string id = ChooseId(AdFormat::Banner, ads->BannerIDs, bannerIndex);
  if (id.empty()) return;
  // The old view is released before its successor is built, so two banners do not exist side by
  // side.
  bannerView.reset();
  // Recorded before the load, so that OnBannerPaid credits the revenue to the unit that was
  // requested.
  bannerImp = AdImpressionData(bannerIndex, id, AdFormat::Banner);
  const int width = ads->BannerSize == BannerWidth::Half ? kHalfBannerWidth : AdSize::kFullWidth;
  bannerView = MakeView(id, AdSize::CurrentOrientationAnchoredAdaptive(width), static_cast<int>(ads->BannerPos),
                        &AdNetworkAdmob::OnBannerLoaded, &AdNetworkAdmob::OnBannerFailed, &AdNetworkAdmob::OnBannerPaid,
                        &AdNetworkAdmob::OnBannerImpression);
  // A banner hidden meanwhile stays hidden when its ad arrives.
  if (!BannerStatus) bannerView->Hide();
}

void AdNetworkAdmob::OnBannerLoaded() { Trace("load", AdFormat::Banner); }

void AdNetworkAdmob::OnBannerFailed(LoadAdError /*error*/) {
  Trace("fail", AdFormat::Banner);
  // With two ids, a failure at index 0 requests index 1. A failure there ends the round: the view
  // is dropped and BannerStatus cleared, so a later ShowBanner starts from the first id.
  if (NextInWaterfall(bannerIndex, WaterfallLength(AdFormat::Banner))) {
    RequestBanner();
    return;
  }
  DestroyBanner();
  BannerStatus = false;
}

void AdNetworkAdmob::OnBannerPaid(AdValue value) { AnalyticsManager::ReportRevenue_Admob(value, bannerImp); }

void AdNetworkAdmob::OnBannerImpression() {
  Trace("impression", AdFormat::Banner);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Admob), ToString(AdFormat::Banner));
}

void AdNetworkAdmob::HideBanner() {
  // The view is only hidden, not released, so that ShowBanner can bring it back.
  if (bannerView) bannerView->Hide();
  BannerStatus = false;
}

void AdNetworkAdmob::DestroyBanner() {
  bannerView.reset();
  // The next request starts from the first id again.
  bannerIndex = 0;
  BannerStatus = false;
}

void AdNetworkAdmob::PauseBanner() {
  // Saved before HideBanner, which clears BannerStatus; in the other order ResumeBanner would find
  // nothing to restore.
  BannerWasActive = BannerStatus;
  HideBanner();
}

void AdNetworkAdmob::ResumeBanner() {
  // A banner that was off at the pause stays off.
  if (BannerWasActive) ShowBanner();
}

void AdNetworkAdmob::ShowMREC() {
  // Follows the same rules as ShowBanner, with its own view, status and waterfall position, so
  // both can be up at the same time.
  if (!isInitialized || MrecStatus) return;
  MrecStatus = true;
  if (mrecView) mrecView->Show();
  else RequestMREC();
}

void AdNetworkAdmob::RequestMREC() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  const std::string id = ChooseId(AdFormat::MREC, ads->MrecIDs, mrecIndex);
  if (id.empty()) return;
  mrecView.reset();
  mrecImp = AdImpressionData(mrecIndex, id, AdFormat::MREC);
  // The MREC has a fixed size, so unlike the banner it needs no width setting.
  mrecView = MakeView(id, AdSize::MediumRectangle(), static_cast<int>(ads->MrecPos), &AdNetworkAdmob::OnMrecLoaded,
                      &AdNetworkAdmob::OnMrecFailed, &AdNetworkAdmob::OnMrecPaid, &AdNetworkAdmob::OnMrecImpression);
  // HideMREC may have cleared the status while a failed load was moving through the waterfall; the
  // new view must then not appear.
  if (!MrecStatus) mrecView->Hide();
}

void AdNetworkAdmob::OnMrecLoaded() {
  Trace("load", AdFormat::MREC);
  // Hidden while it loaded: it stays hidden.
  if (!MrecStatus && mrecView) mrecView->Hide();
}

void AdNetworkAdmob::OnMrecFailed(LoadAdError /*error*/) {
  Trace("fail", AdFormat::MREC);
  // A retry keeps MrecStatus, so the ad from the next id still appears if it is wanted. After the
  // last id the view goes and the status is cleared, which lets ShowMREC try again.
  if (NextInWaterfall(mrecIndex, WaterfallLength(AdFormat::MREC))) {
    RequestMREC();
    return;
  }
  DestroyMREC();
  MrecStatus = false;
}

void AdNetworkAdmob::OnMrecPaid(AdValue value) { AnalyticsManager::ReportRevenue_Admob(value, mrecImp); }

void AdNetworkAdmob::OnMrecImpression() {
  Trace("impression", AdFormat::MREC);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Admob), ToString(AdFormat::MREC));
}

void AdNetworkAdmob::HideMREC() {
  if (mrecView) mrecView->Hide();
  MrecStatus = false;
}

void AdNetworkAdmob::DestroyMREC() {
  mrecView.reset();
  mrecIndex = 0;
  MrecStatus = false;
}

void AdNetworkAdmob::PauseMrec() {
  // As for the banner, the status is saved before HideMREC clears it.
  MrecWasActive = MrecStatus;
  HideMREC();
}

void AdNetworkAdmob::ResumeMrec() {
  if (MrecWasActive) ShowMREC();
}

// ---- interstitial ----

bool AdNetworkAdmob::HasInterstitial(bool doRequest) {
  if (!isInitialized) return false;
  // Holding an ad object is not enough: one that can no longer be shown counts as absent and may
  // be replaced by the request below.
  if (interstitialAd && interstitialAd->CanShowAd()) return true;
  // The loading flag keeps repeated polling from starting parallel loads.
  if (doRequest && !loadingInterstitial_) RequestInterstitial();
  return false;
}

void AdNetworkAdmob::RequestInterstitial() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  interAdUnitId = ChooseId(AdFormat::Interstitial, ads->InterstitialIDs, interIndex);
  // Without an id the ad already held is left untouched.
  if (interAdUnitId.empty()) return;
  // Destroy releases the SDK's side of the old ad before the pointer is dropped.
  if (interstitialAd) interstitialAd->Destroy();
  interstitialAd = nullptr;
  interImp = AdImpressionData(interIndex, interAdUnitId, AdFormat::Interstitial);
  // Raised before Load, so that the callback is the one to lower it.
  loadingInterstitial_ = true;
  InterstitialAd::Load(interAdUnitId, CreateAdRequest(), Queued(this, &AdNetworkAdmob::OnInterstitialLoaded));
}

void AdNetworkAdmob::OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, LoadError error) {
  // Lowered before the retry below, which raises it again; lowering it afterwards would hide the
  // new load from HasInterstitial.
  loadingInterstitial_ = false;
  if (error || !ad) {
    Trace("fail", AdFormat::Interstitial);
    // After the last id nothing more is loaded until HasInterstitial is called with doRequest or
    // RequestInterstitial is called directly.
    if (NextInWaterfall(interIndex, WaterfallLength(AdFormat::Interstitial))) RequestInterstitial();
    return;
  }
  interstitialAd = ad;
  ad->OnAdPaid = Queued(this, &AdNetworkAdmob::OnInterstitialPaid);
  ad->OnAdImpressionRecorded = Queued(this, &AdNetworkAdmob::OnInterstitialImpression);
  ad->OnAdFullScreenContentOpened = Queued(this, &AdNetworkAdmob::OnInterstitialOpened);
  ad->OnAdFullScreenContentClosed = Queued(this, &AdNetworkAdmob::OnInterstitialClosed);
  Trace("load", AdFormat::Interstitial);
}

void AdNetworkAdmob::ShowInterstitial() {
  // Without an ad the call does nothing and reports nothing, so ask HasInterstitial first.
  if (interstitialAd) interstitialAd->Show();
}

void AdNetworkAdmob::OnInterstitialOpened() { Trace("show", AdFormat::Interstitial); }

void AdNetworkAdmob::OnInterstitialImpression() {
  AdsManager* ads = Ads();
  // The manager says which kind of interstitial is up, and the trace and the placement event use
  // that kind. The GameAnalytics impression below is filed as a plain interstitial either way.
  const AdFormat format = ads != nullptr ? ads->InterstitialType() : AdFormat::Interstitial;
  Trace("impression", format);
  AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, format);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Admob), ToString(AdFormat::Interstitial));
}

void AdNetworkAdmob::OnInterstitialPaid(AdValue value) { AnalyticsManager::ReportRevenue_Admob(value, interImp); }

void AdNetworkAdmob::OnInterstitialClosed() {
  Trace("close", AdFormat::Interstitial);
  // An interstitial has no earned-reward event, so closing it is what triggers the manager's
  // reward step.
  if (AdsManager* ads = Ads()) ads->InvokeReward();
  // Reset before the request, so the next ad is asked for from the top of the list.
  interIndex = 0;
  RequestInterstitial();
}

// ---- rewarded ----

bool AdNetworkAdmob::HasRewarded(bool doRequest) {
  if (!isInitialized) return false;
  // Same order as HasInterstitial: a showable ad first, then at most one load at a time.
  if (rewardedAd && rewardedAd->CanShowAd()) return true;
  if (doRequest && !loadingRewarded_) RequestRewardedAd();
  return false;
}

void AdNetworkAdmob::RequestRewardedAd() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  rewardAdUnitId = ChooseId(AdFormat::Rewarded, ads->RewardedIDs, rewardIndex);
  // As with interstitials, a missing id returns before the held ad is destroyed.
  if (rewardAdUnitId.empty()) return;
  if (rewardedAd) rewardedAd->Destroy();
  rewardedAd = nullptr;
  rewardedImp = AdImpressionData(rewardIndex, rewardAdUnitId, AdFormat::Rewarded);
  loadingRewarded_ = true;
  RewardedAd::Load(rewardAdUnitId, CreateAdRequest(), Queued(this, &AdNetworkAdmob::OnRewardedLoaded));
}

void AdNetworkAdmob::OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, LoadError error) {
  // Has to come before the retry, which raises the flag again for its own load.
  loadingRewarded_ = false;
  if (error || !ad) {
    Trace("fail", AdFormat::Rewarded);
    if (NextInWaterfall(rewardIndex, WaterfallLength(AdFormat::Rewarded))) RequestRewardedAd();
    return;
  }
  rewardedAd = ad;
  // The handlers are attached on arrival, because the ad object does not exist before the load
  // succeeds.
  ad->OnAdPaid = Queued(this, &AdNetworkAdmob::OnRewardedPaid);
  ad->OnAdImpressionRecorded = Queued(this, &AdNetworkAdmob::OnRewardedImpression);
  ad->OnAdFullScreenContentOpened = Queued(this, &AdNetworkAdmob::OnRewardedOpened);
  ad->OnAdFullScreenContentClosed = Queued(this, &AdNetworkAdmob::OnRewardedClosed);
  Trace("load", AdFormat::Rewarded);
}

void AdNetworkAdmob::ShowRewardedAd() {
  // The reward handler goes in with the show call; the other events were attached at load.
  if (rewardedAd) rewardedAd->Show(Queued(this, &AdNetworkAdmob::OnRewardEarned));
}

void AdNetworkAdmob::OnRewardedOpened() { Trace("show", AdFormat::Rewarded); }

void AdNetworkAdmob::OnRewardedImpression() {
  Trace("impression", AdFormat::Rewarded);
  AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdFormat::Rewarded);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Admob), ToString(AdFormat::Rewarded));
}

void AdNetworkAdmob::OnRewardedPaid(AdValue value) { AnalyticsManager::ReportRevenue_Admob(value, rewardedImp); }

void AdNetworkAdmob::OnRewardEarned(Reward /*reward*/) {
  Trace("reward", AdFormat::Rewarded);
  // The reward is granted on this event and not on closing, so a player who leaves early gets
  // none.
  if (AdsManager* ads = Ads()) ads->InvokeReward();
}

// Closing without the reward leaves the callback pending: it is not run here.
void AdNetworkAdmob::OnRewardedClosed() {
  Trace("close", AdFormat::Rewarded);
  rewardIndex = 0;
  RequestRewardedAd();
}

// ---- app-open ----

void AdNetworkAdmob::RequestAppOpenAd() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  const std::string id = ChooseId(AdFormat::AppOpen, ads->AppOpenIDs, appOpenIndex);
  if (id.empty()) return;
  // ShowAppOpen reads this flag to avoid a second load while one is under way.
  LoadingAppOpen = true;
  appOpenImp = AdImpressionData(appOpenIndex, id, AdFormat::AppOpen);
  // This also clears the showing flag, so a request must not be made while an app-open ad is on
  // screen.
  DestroyAppOpen();
  AppOpenAd::Load(id, AdService::orientation, CreateAdRequest(), Queued(this, &AdNetworkAdmob::OnAppOpenLoaded));
}

void AdNetworkAdmob::OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, LoadError error) {
  LoadingAppOpen = false;
  if (error || !ad) {
    Trace("fail", AdFormat::AppOpen);
    LoadNextAppOpen();
    return;
  }
  appOpenAd = ad;
  ad->OnAdFullScreenContentOpened = Queued(this, &AdNetworkAdmob::OnAppOpenOpened);
  ad->OnAdFullScreenContentClosed = Queued(this, &AdNetworkAdmob::OnAppOpenClosed);
  ad->OnAdFullScreenContentFailed = Queued(this, &AdNetworkAdmob::OnAppOpenFailedToShow);
  ad->OnAdPaid = Queued(this, &AdNetworkAdmob::OnAppOpenPaid);
  Trace("load", AdFormat::AppOpen);
  if (ShowAppOpenOnLoad) {
    // The wish to show is used up before showing, so later reloads do not open an ad by
    // themselves.
    ShowAppOpenOnLoad = false;
    ShowAppOpen();
  }
}

void AdNetworkAdmob::ShowAppOpen() {
  if (!isInitialized || m_IsShowingAppOpenAd) return;
  if (appOpenAd) {
    // The banners are paused only when there is an ad to show; OnAppOpenClosed and
    // OnAppOpenFailedToShow bring them back.
    if (AdsManager* ads = Ads()) ads->HideAllBanners();
    // Marked at once: a second show in the same frame must not take the ad that is opening.
    m_IsShowingAppOpenAd = true;
    appOpenAd->Show();
    return;
  }
  // This only starts a load. The ad opens on arrival only if ShowAppOpenOnLoad is set; otherwise
  // it waits for the next call.
  if (!LoadingAppOpen) RequestAppOpenAd();
}

// True from a successful load until DestroyAppOpen, which includes the time the ad is on screen.
bool AdNetworkAdmob::IsAppOpenLoaded() const { return appOpenAd != nullptr; }

void AdNetworkAdmob::OnAppOpenOpened() {
  m_IsShowingAppOpenAd = true;
  Trace("show", AdFormat::AppOpen);
  // No impression handler is attached for this format, so opening counts as the impression.
  Trace("impression", AdFormat::AppOpen);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Admob), ToString(AdFormat::AppOpen));
}

void AdNetworkAdmob::OnAppOpenClosed() {
  Trace("close", AdFormat::AppOpen);
  appOpenIndex = 0;
  // Called here as well as in RequestAppOpenAd, because that returns early when there is no id and
  // the showing flag would then stay set.
  DestroyAppOpen();
  RequestAppOpenAd();
  if (AdsManager* ads = Ads()) ads->ResumeAllBanners();
}

void AdNetworkAdmob::OnAppOpenFailedToShow(LoadAdError /*error*/) {
  Trace("fail", AdFormat::AppOpen);
  LoadNextAppOpen();
  // The banners were hidden for an ad that never came up.
  if (AdsManager* ads = Ads()) ads->ResumeAllBanners();
}

void AdNetworkAdmob::OnAppOpenPaid(AdValue value) { AnalyticsManager::ReportRevenue_Admob(value, appOpenImp); }

void AdNetworkAdmob::LoadNextAppOpen() {
  // Done before the waterfall check, so the failed ad and the showing flag are cleared even when
  // no id is left to try.
  DestroyAppOpen();
  if (NextInWaterfall(appOpenIndex, WaterfallLength(AdFormat::AppOpen))) RequestAppOpenAd();
}

void AdNetworkAdmob::DestroyAppOpen() {
  m_IsShowingAppOpenAd = false;
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd = nullptr;
}

// ---- helpers ----

void AdNetworkAdmob::Trace(const char* op, AdFormat format) const {
  // Checked here too, so that no placement string is built while the trace is closed.
  if (EventTrace::isOpen()) TraceAdEvent(op, format, AdNetwork::Admob, PlacementOf(op, format));
}

// The manager is looked up on each call and not stored, so a replaced or destroyed one is not
// kept; callers must handle null.
AdsManager* AdNetworkAdmob::Ads() { return AdsManager::InstanceFor("AdNetworkAdmob"); }
