/*
 * Turns calls for banners, full-screen ads and app-open ads into ad service requests, and carries
 * the service's callbacks back as manager calls, trace events and revenue reports. Initialize
 * comes first: until OnInitialized has set isInitialized, showing a view or an app-open ad does
 * nothing and the readiness queries answer false. Banner and MREC share the BannerSlot methods,
 * interstitial and rewarded share the FullScreenSlot templates, and app-open keeps its own fields.
 * In all three groups a request picks its id by waterfall index and a failed load moves that index
 * on.
 */
#include "ads/ad_network_admob.h"

#include <utility>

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
  // With three ids, index 0 becomes 1 and 1 becomes 2, both returning true; 2 becomes 3, is set
  // back to 0 and returns false. A list of one or no ids returns false at the first failure.
  index += 1;
  if (static_cast<std::size_t>(index) < length) return true;
  index = 0;
  return false;
}

// The result refers to a list inside the manager, so it must not outlive the manager. Formats
// without a case of their own get the interstitial list.
const std::vector<std::string>& IdsOf(const AdsManager& ads, AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return ads.BannerIDs;
    case AdFormat::MREC: return ads.MrecIDs;
    case AdFormat::Rewarded: return ads.RewardedIDs;
    case AdFormat::AppOpen: return ads.AppOpenIDs;
    default: return ads.InterstitialIDs;
  }
}

// Where a view goes and how big it is: the banner follows the manager's width setting.
std::pair<AdSize, Position> Placement(const AdsManager& ads, AdFormat format) {
  // The cast passes the manager's numeric position on unchanged, so its values have to match those
  // of the service's Position.
  if (format == AdFormat::MREC) return {AdSize::MediumRectangle(), static_cast<Position>(ads.MrecPos)};
  const int width = ads.BannerSize == BannerWidth::Half ? kHalfBannerWidth : AdSize::kFullWidth;
  return {AdSize::CurrentOrientationAnchoredAdaptive(width), static_cast<Position>(ads.BannerPos)};
}
}  // namespace

// ---- lifecycle and start ----

AdNetworkAdmob::AdNetworkAdmob(AdsManager& owner) : ads_(&owner) {}

void AdNetworkAdmob::OnDestroy() {
  // An id of 0 means no subscription. The notification belongs to the service and outlives the
  // adapter, so the listener has to be taken off here.
  if (appStateListener_ != 0) AdService::AppStateChanged().Remove(appStateListener_);
  appStateListener_ = 0;
}

void AdNetworkAdmob::Initialize() {
  // Set before the service starts, so the first requests already run under the family setting.
  SetConfigurations();
  AdService::Initialize(Queued(this, &AdNetworkAdmob::OnInitialized));
  // A repeated Initialize must not add a second listener, or each state change would reach the
  // manager twice.
  if (appStateListener_ != 0) return;
  // The notification may come on the service's thread; the manager's handler only queues.
  appStateListener_ = AdService::AppStateChanged().Add([ads = ads_](AppState state) {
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
  // An npa value of 1 asks for non-personalised ads. Without a manager the request falls back to
  // that stricter choice.
  request.extras["npa"] = ads != nullptr && ads->PersonalizedAds ? "0" : "1";
  return request;
}

void AdNetworkAdmob::OnInitialized(InitializationStatus /*status*/) {
  // Set before the subscribers run, so that one which shows a banner at once gets past the check
  // in ShowView.
  isInitialized = true;
  Debug::Log("AdNetworkAdmob initialised");
  RequestRewardedAd();
  // Removing the ads holds back the interstitial and app-open loads, but not the rewarded load
  // above.
  if (!AdConstants::AdsRemoved()) {
    RequestInterstitial();
    AdsManager* ads = Ads();
    if (ads == nullptr || !ads->IsForFamily) RequestAppOpenAd();
  }
  // Copied: a subscriber may subscribe or unsubscribe while the list runs.
  AdsManager* owner = Ads();
  if (owner == nullptr) return;
  const auto subscribers = owner->OnAdmobInitSuccess;
  for (const auto& subscriber : subscribers) {
    if (subscriber) subscriber();
  }
}

// The published sample unit in test mode, else the id at the format's waterfall position; empty
// when there is none, and an empty id loads nothing.
std::string AdNetworkAdmob::ChooseId(AdFormat format, const std::vector<std::string>& ids, int index) const {
  AdsManager* ads = Ads();
  // Test mode ignores the index, so each step of the waterfall asks for the same sample unit,
  // while the number of steps still follows the length of the configured list.
  if (ads != nullptr && ads->TestAds) return AdConstants::GetAdmobTestID(format);
  if (index >= 0 && static_cast<std::size_t>(index) < ids.size() && !ids[index].empty()) return ids[index];
  Debug::LogWarning(std::string("AdNetworkAdmob: no ") + ToString(format) + " ad unit id at waterfall position " +
                    std::to_string(index) + "; nothing is loaded");
  return {};
}

// ---- banner and MREC ----

void AdNetworkAdmob::ShowBanner() { ShowView(banner); }
void AdNetworkAdmob::RequestBanner() { RequestView(banner); }
void AdNetworkAdmob::HideBanner() { HideView(banner); }
void AdNetworkAdmob::DestroyBanner() { DestroyView(banner); }
void AdNetworkAdmob::PauseBanner() { PauseView(banner); }

void AdNetworkAdmob::ResumeBanner() {
  if (banner.wasActive) ShowBanner();
}

void AdNetworkAdmob::ShowMREC() { ShowView(mrec); }
void AdNetworkAdmob::RequestMREC() { RequestView(mrec); }
void AdNetworkAdmob::HideMREC() { HideView(mrec); }
void AdNetworkAdmob::DestroyMREC() { DestroyView(mrec); }
void AdNetworkAdmob::PauseMrec() { PauseView(mrec); }

void AdNetworkAdmob::ResumeMrec() {
  if (mrec.wasActive) ShowMREC();
}

void AdNetworkAdmob::ShowView(BannerSlot& slot) {
  // A view already meant to be visible is left alone, so repeated show calls do not start further
  // loads.
  if (!isInitialized || slot.status) return;
  // Must come before RequestView, which hides the new view when status is false.
  slot.status = true;
  if (slot.view) slot.view->Show();
  else RequestView(slot);
}

void AdNetworkAdmob::RequestView(BannerSlot& slot) {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  const std::string id = ChooseId(slot.format, IdsOf(*ads, slot.format), slot.index);
  if (id.empty()) return;
  // The old view is dropped only after an id has been found, so a missing id leaves the current
  // view as it is.
  slot.view.reset();
  slot.imp = AdImpressionData(slot.index, id, slot.format);
  const auto [size, position] = Placement(*ads, slot.format);
  slot.view = std::make_unique<BannerView>(id, size, position);
  // The slot lives as long as the adapter, and a queued reaction runs only while the adapter does.
  BannerSlot* held = &slot;
  slot.view->OnBannerAdLoaded = QueuedCall<>(this, [held](AdNetworkAdmob& self) { self.OnViewLoaded(*held); });
  slot.view->OnBannerAdLoadFailed = QueuedCall<LoadAdError>(this, [held](AdNetworkAdmob& self, LoadAdError) { self.OnViewFailed(*held); });
  slot.view->OnAdPaid = QueuedCall<AdValue>(this, [held](AdNetworkAdmob&, AdValue value) { AnalyticsManager::ReportRevenue_Admob(value, held->imp); });
  slot.view->OnAdImpressionRecorded = QueuedCall<>(this, [held](AdNetworkAdmob& self) { self.OnViewImpression(*held); });
  slot.view->LoadAd(CreateAdRequest());
  // A view hidden meanwhile stays hidden when its ad arrives.
  if (!slot.status) slot.view->Hide();
}

void AdNetworkAdmob::OnViewLoaded(BannerSlot& slot) {
  Trace("load", slot.format);
  if (!slot.status && slot.view) slot.view->Hide();
}

void AdNetworkAdmob::OnViewFailed(BannerSlot& slot) {
  Trace("fail", slot.format);
  // While ids remain, status is left alone, so the replacement view is shown or hidden as the game
  // last asked. After the last id DestroyView clears status, which lets the next ShowView pass its
  // guard and request again from index 0.
  if (NextInWaterfall(slot.index, WaterfallLength(slot.format))) {
    RequestView(slot);
    return;
  }
  DestroyView(slot);
}

void AdNetworkAdmob::OnViewImpression(const BannerSlot& slot) const {
  Trace("impression", slot.format);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Admob), ToString(slot.format));
}

void AdNetworkAdmob::HideView(BannerSlot& slot) {
  // The view is kept with its ad, so a later ShowView brings it back without a new load.
  if (slot.view) slot.view->Hide();
  slot.status = false;
}

void AdNetworkAdmob::DestroyView(BannerSlot& slot) {
  slot.view.reset();
  slot.index = 0;
  // wasActive is not touched, so a resume after a pause still shows the banner, through a new
  // request, even if the view was destroyed in between.
  slot.status = false;
}

void AdNetworkAdmob::PauseView(BannerSlot& slot) {
  // Has to be copied before HideView clears status. A second pause without a resume between them
  // would record false, and the resume would then show nothing.
  slot.wasActive = slot.status;
  HideView(slot);
}

// ---- interstitial and rewarded ----

bool AdNetworkAdmob::HasInterstitial(bool doRequest) { return HasLoaded(interstitial, doRequest); }
void AdNetworkAdmob::RequestInterstitial() { RequestFullScreen(interstitial); }
bool AdNetworkAdmob::HasRewarded(bool doRequest) { return HasLoaded(rewarded, doRequest); }
void AdNetworkAdmob::RequestRewardedAd() { RequestFullScreen(rewarded); }

template <class Ad>
bool AdNetworkAdmob::HasLoaded(FullScreenSlot<Ad>& slot, bool doRequest) {
  if (!isInitialized) return false;
  if (slot.ad && slot.ad->CanShowAd()) return true;
  // The query can start a load but still answers false, because the result arrives later through
  // OnFullScreenLoaded. The loading flag keeps queries made in the meantime from starting another.
  if (doRequest && !slot.loading) RequestFullScreen(slot);
  return false;
}

template <class Ad>
void AdNetworkAdmob::RequestFullScreen(FullScreenSlot<Ad>& slot) {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  slot.adUnitId = ChooseId(slot.format, IdsOf(*ads, slot.format), slot.index);
  if (slot.adUnitId.empty()) return;
  // The pointer is shared, so letting go of this copy need not end the ad; Destroy does that
  // explicitly.
  if (slot.ad) slot.ad->Destroy();
  slot.ad = nullptr;
  slot.imp = AdImpressionData(slot.index, slot.adUnitId, slot.format);
  // Set only after the id check: a request that returned early gets no reaction, and nothing would
  // clear the flag again.
  slot.loading = true;
  FullScreenSlot<Ad>* held = &slot;  // lives as long as the adapter, as the queued reaction does
  Ad::Load(slot.adUnitId, CreateAdRequest(),
           QueuedCall<std::shared_ptr<Ad>, LoadError>(this, [held](AdNetworkAdmob& self, std::shared_ptr<Ad> ad, LoadError error) {
             self.OnFullScreenLoaded(*held, std::move(ad), error);
           }));
}

template <class Ad>
void AdNetworkAdmob::OnFullScreenLoaded(FullScreenSlot<Ad>& slot, std::shared_ptr<Ad> ad, LoadError error) {
  slot.loading = false;
  // The error is an optional, so this asks whether one is present, not what it holds.
  if (error || !ad) {
    Trace("fail", slot.format);
    // A further request sets loading again at once. After the last id the slot stays empty with
    // loading false, so the next query with doRequest may start over.
    if (NextInWaterfall(slot.index, WaterfallLength(slot.format))) RequestFullScreen(slot);
    return;
  }
  slot.ad = ad;
  FullScreenSlot<Ad>* held = &slot;
  ad->OnAdPaid = QueuedCall<AdValue>(this, [held](AdNetworkAdmob&, AdValue value) { AnalyticsManager::ReportRevenue_Admob(value, held->imp); });
  // The impression and close reactions come from the slot's member pointers, which is how this one
  // template serves both formats without branching.
  ad->OnAdImpressionRecorded = Queued(this, slot.onImpression);
  ad->OnAdFullScreenContentOpened = QueuedCall<>(this, [held](AdNetworkAdmob& self) { self.Trace("show", held->format); });
  ad->OnAdFullScreenContentClosed = Queued(this, slot.onClosed);
  Trace("load", slot.format);
}

// After a close the waterfall starts again from its first id.
template <class Ad>
void AdNetworkAdmob::Reload(FullScreenSlot<Ad>& slot) {
  // A successful load does not reset the index: if the closed ad came from position 2, it is still
  // 2 here.
  slot.index = 0;
  RequestFullScreen(slot);
}

void AdNetworkAdmob::ShowInterstitial() {
  if (interstitial.ad) interstitial.ad->Show();
}

void AdNetworkAdmob::OnInterstitialImpression() {
  AdsManager* ads = Ads();
  // The manager may be using the interstitial slot for another type, so the trace and the
  // placement report take its answer. GameAnalytics below still gets plain Interstitial.
  const AdFormat format = ads != nullptr ? ads->InterstitialType() : AdFormat::Interstitial;
  Trace("impression", format);
  AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, format);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Admob), ToString(AdFormat::Interstitial));
}

void AdNetworkAdmob::OnInterstitialClosed() {
  Trace("close", AdFormat::Interstitial);
  // An interstitial has no separate reward event, so the pending callback runs at the close; a
  // rewarded ad runs it in OnRewardEarned instead.
  if (AdsManager* ads = Ads()) ads->InvokeReward();
  Reload(interstitial);
}

void AdNetworkAdmob::ShowRewardedAd() {
  if (rewarded.ad) rewarded.ad->Show(Queued(this, &AdNetworkAdmob::OnRewardEarned));
}

void AdNetworkAdmob::OnRewardedImpression() {
  Trace("impression", AdFormat::Rewarded);
  AnalyticsManager::ReportPlacementEvent(AdNetwork::Admob, AdFormat::Rewarded);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Admob), ToString(AdFormat::Rewarded));
}

void AdNetworkAdmob::OnRewardEarned(Reward /*reward*/) {
  Trace("reward", AdFormat::Rewarded);
  if (AdsManager* ads = Ads()) ads->InvokeReward();
}

// Closing without the reward leaves the callback pending: it is not run here.
void AdNetworkAdmob::OnRewardedClosed() {
  Trace("close", AdFormat::Rewarded);
  Reload(rewarded);
}

// ---- app-open ----

void AdNetworkAdmob::RequestAppOpenAd() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  const std::string id = ChooseId(AdFormat::AppOpen, ads->AppOpenIDs, appOpenIndex);
  if (id.empty()) return;
  // Stays set until OnAppOpenLoaded runs, so that ShowAppOpen does not start a second load over
  // this one.
  loadingAppOpen = true;
  appOpenImp = AdImpressionData(appOpenIndex, id, AdFormat::AppOpen);
  DestroyAppOpen();
  AppOpenAd::Load(id, AdService::orientation, CreateAdRequest(), Queued(this, &AdNetworkAdmob::OnAppOpenLoaded));
}

void AdNetworkAdmob::OnAppOpenLoaded(std::shared_ptr<AppOpenAd> ad, LoadError error) {
  loadingAppOpen = false;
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
  // The wish is cleared before the show, so it serves one ad only. The ad and its handlers are
  // already in place above, so ShowAppOpen finds it and does not request another.
  if (showAppOpenOnLoad) {
    showAppOpenOnLoad = false;
    ShowAppOpen();
  }
}

void AdNetworkAdmob::ShowAppOpen() {
  if (!isInitialized || showingAppOpen) return;
  if (appOpenAd) {
    // Both ways out, OnAppOpenClosed and OnAppOpenFailedToShow, bring these banners back.
    if (AdsManager* ads = Ads()) ads->HideAllBanners();
    // Marked at once: a second show in the same frame must not take the ad that is opening.
    showingAppOpen = true;
    appOpenAd->Show();
    return;
  }
  // This only starts the load; the ad is shown on arrival just when showAppOpenOnLoad is set.
  if (!loadingAppOpen) RequestAppOpenAd();
}

// Also true while the ad is on screen, since the pointer is dropped only when the ad is destroyed
// or replaced.
bool AdNetworkAdmob::IsAppOpenLoaded() const { return appOpenAd != nullptr; }

void AdNetworkAdmob::OnAppOpenOpened() {
  showingAppOpen = true;
  Trace("show", AdFormat::AppOpen);
  // No impression handler is attached to app-open ads, so the opening is counted as the
  // impression.
  Trace("impression", AdFormat::AppOpen);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Admob), ToString(AdFormat::AppOpen));
}

void AdNetworkAdmob::OnAppOpenClosed() {
  Trace("close", AdFormat::AppOpen);
  appOpenIndex = 0;
  // Also clears showingAppOpen, which would otherwise block the next show.
  DestroyAppOpen();
  RequestAppOpenAd();
  if (AdsManager* ads = Ads()) ads->ResumeAllBanners();
}

void AdNetworkAdmob::OnAppOpenFailedToShow(LoadAdError /*error*/) {
  Trace("fail", AdFormat::AppOpen);
  // A failed show is treated like a failed load: the held ad is dropped and the next id is tried.
  LoadNextAppOpen();
  // The banners were hidden for an ad that never came up.
  if (AdsManager* ads = Ads()) ads->ResumeAllBanners();
}

void AdNetworkAdmob::OnAppOpenPaid(AdValue value) { AnalyticsManager::ReportRevenue_Admob(value, appOpenImp); }

void AdNetworkAdmob::LoadNextAppOpen() {
  // Comes before the waterfall step, so the ad and showingAppOpen are cleared even when no id is
  // left to load.
  DestroyAppOpen();
  if (NextInWaterfall(appOpenIndex, WaterfallLength(AdFormat::AppOpen))) RequestAppOpenAd();
}

void AdNetworkAdmob::DestroyAppOpen() {
  showingAppOpen = false;
  if (appOpenAd) appOpenAd->Destroy();
  appOpenAd = nullptr;
}

// ---- helpers ----

void AdNetworkAdmob::Trace(const char* op, AdFormat format) const {
  // The trace is tested before PlacementOf runs, so a closed trace costs no placement lookup.
  if (EventTrace::isOpen()) TraceAdEvent(op, format, AdNetwork::Admob, PlacementOf(op, format));
}

AdsManager* AdNetworkAdmob::Ads() const {
  AdsManager* ads = ads_.get();
  if (ads == nullptr) Debug::LogWarning("AdNetworkAdmob: its AdsManager has gone; the ad call is skipped");
  return ads;
}

std::size_t AdNetworkAdmob::WaterfallLength(AdFormat format) const {
  AdsManager* ads = Ads();
  // Without a manager the length is 0, so NextInWaterfall returns false and the waterfall stops.
  return ads != nullptr ? IdsOf(*ads, format).size() : 0;
}
