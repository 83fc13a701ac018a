/*
 * Runs the mediation service's ads as loops driven by its events. Initialize passes the settings
 * on and starts the service; the queued start notification then copies the ad unit ids, subscribes
 * the listeners and begins the first loads. From there an interstitial or rewarded ad is loaded
 * again when it closes, after a back-off when a load fails, or when a Has query asks for it. The
 * banner refreshes itself while it has an ad and is retried from LateUpdate while it has none. The
 * loading flags tie these paths together, so a query or a frame does not start a load beside one
 * in flight.
 */
#include "ads/ad_network_applovin.h"

#include <algorithm>

#include "ads/ad_constants.h"
#include "ads/ad_event_trace.h"
#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "ads/analytics_manager.h"
#include "ads/queued_callback.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/services/ad_service.h"
#include "platform/services/game_analytics.h"

using ads_sdk::MediationService;

namespace {
constexpr unsigned kOpaqueBlack = 0x000000FFu;
constexpr int kHalfBannerWidth = 320;
constexpr int kMaxBackOffPower = 6;

// The event is a template argument, so each instantiation is a plain function with the same
// signature. That lets subscriptions to events of different types share one vector.
template <auto& Event>
void RemoveFrom(int id) {
  Event.Remove(id);
}

// Subscribes the listener and notes how to take it off again.
template <auto& Event, class Listener>
void Subscribe(std::vector<std::pair<void (*)(int), int>>& into, Listener listener) {
  into.emplace_back(&RemoveFrom<Event>, Event.Add(std::move(listener)));
}

// Every orientation other than Portrait counts as landscape.
bool Landscape() { return ads_sdk::AdService::orientation != ads_sdk::ScreenOrientation::Portrait; }
}  // namespace

// ---- lifecycle and start ----

void AdNetworkAppLovin::OnDisable() {
  // Before the service has started the subscription is kept, so a component disabled early still
  // gets the start notification. An id of 0 means not subscribed.
  if (!isInitialized || initListener_ == 0) return;
  MediationService::OnSdkInitializedEvent.Remove(initListener_);
  initListener_ = 0;
}

void AdNetworkAppLovin::OnDestroy() {
  // Unlike OnDisable, this does not wait for the start: no listener may outlive the object it
  // calls.
  if (initListener_ != 0) MediationService::OnSdkInitializedEvent.Remove(initListener_);
  initListener_ = 0;
  Unsubscribe(bannerListeners_);
  Unsubscribe(adListeners_);
}

void AdNetworkAppLovin::Initialize() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  // The test device has to be registered before InitializeSdk below, and only an advertising id
  // that passes the check is handed over.
  if (ads->TestAds) {
    const std::string advertisingId = AdsManager::GetAdvertisingID();
    if (AdsManager::VerifyAdvertID(advertisingId)) MediationService::SetTestDeviceAdvertisingIdentifiers({advertisingId});
  }
  // A second call to Initialize before the start must not subscribe twice, hence the test for 0.
  if (initListener_ == 0) initListener_ = MediationService::OnSdkInitializedEvent.Add(Queued(this, &AdNetworkAppLovin::OnSdkInitialized));
  MediationService::SetIsAgeRestrictedUser(ads->IsForFamily);
  MediationService::SetHasUserConsent(ads->PersonalizedAds);
  if (ads->MaxSDKKey.empty()) Debug::LogWarning("AdNetworkAppLovin: no MaxSDKKey is configured; the mediation service will not start");
  MediationService::SetSdkKey(ads->MaxSDKKey);
  MediationService::InitializeSdk();
}

void AdNetworkAppLovin::OnSdkInitialized() {
  if (isInitialized) return;  // the notification of a later start of the SDK
  isInitialized = true;
  Debug::Log("AdNetworkAppLovin initialised");
  // The ids come first: the set-up calls below pass them to the service, and the callbacks compare
  // against them.
  AssignIDs();
  InitializeRewardedAds();
  // Removing ads drops the interstitial and the banner only; rewarded ads are set up above in
  // either case.
  if (!AdConstants::AdsRemoved()) {
    InitializeInterstitialAds();
    InitializeBannerAds();
  }
  // Until this is set it is 0, which keeps the retry in LateUpdate switched off. A configured
  // value of 0 or less does the same for good.
  BannerRetryTime = static_cast<float>(AdsRemoteSettings::Instance().MaxBannerRetryTime);
  const auto subscribers = AdsManager::OnApplovinInitSuccess;  // copied: subscribers may change the list
  for (const auto& subscriber : subscribers) {
    if (subscriber) subscriber();
  }
}

void AdNetworkAppLovin::AssignIDs() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  BannerID = ads->MaxBanner;
  InterstitialID = ads->MaxInterstitial;
  RewardedID = ads->MaxRewarded;
}

// ---- banner ----

void AdNetworkAppLovin::InitializeBannerAds() {
  // DestroyBanner clears this flag, so a banner can be created again afterwards with fresh
  // listeners.
  if (BannerCreated) return;
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  MediationService::CreateBanner(BannerID, ads->MaxBannerPos());
  // Auto-refresh stays off until there is an ad to refresh; OnBannerLoaded turns it on.
  MediationService::StopBannerAutoRefresh(BannerID);
  MediationService::SetBannerExtraParameter(BannerID, "adaptive_banner", "true");
  MediationService::SetBannerBackgroundColor(BannerID, kOpaqueBlack);
  Subscribe<MediationService::OnBannerAdLoadedEvent>(bannerListeners_, Queued(this, &AdNetworkAppLovin::OnBannerLoaded));
  Subscribe<MediationService::OnBannerAdLoadFailedEvent>(bannerListeners_, Queued(this, &AdNetworkAppLovin::OnBannerFailed));
  Subscribe<MediationService::OnBannerAdRevenuePaidEvent>(bannerListeners_, Queued(this, &AdNetworkAppLovin::OnBannerRevenue));
  // Creation counts as a load in flight, although LoadBanner is not called here. Without this
  // LateUpdate would start its retry timer while the first ad is still on its way.
  LoadingBanner = true;
  BannerCreated = true;
  if (Landscape() && ads->BannerSize == BannerWidth::Half) MediationService::SetBannerWidth(BannerID, kHalfBannerWidth);
}

void AdNetworkAppLovin::OnBannerLoaded(std::string adUnitId, AdInfo /*info*/) {
  // The events are shared by all ad units of the service, so each callback first drops those for
  // other ids.
  if (adUnitId != BannerID) return;
  BannerLoaded = true;
  LoadingBanner = false;
  MediationService::StartBannerAutoRefresh(BannerID);
  Trace("load", AdFormat::Banner);
  AdsManager* ads = Ads();
  if (ads != nullptr && ads->OnMaxBannerLoaded) ads->OnMaxBannerLoaded();
}

void AdNetworkAppLovin::OnBannerFailed(std::string adUnitId, ErrorInfo /*error*/) {
  if (adUnitId != BannerID) return;
  // A failure also ends the loaded state, which is what lets LateUpdate start timing the next try.
  // Auto-refresh is stopped so that the two do not both load.
  BannerLoaded = false;
  LoadingBanner = false;
  MediationService::StopBannerAutoRefresh(BannerID);
  Trace("fail", AdFormat::Banner);
  AdsManager* ads = Ads();
  if (ads != nullptr && ads->OnMaxBannerFailed) ads->OnMaxBannerFailed();
}

void AdNetworkAppLovin::OnBannerRevenue(std::string adUnitId, AdInfo info) {
  if (adUnitId != BannerID) return;
  Trace("impression", AdFormat::Banner);
  Revenue(info, AdFormat::Banner);
}

// A banner without an ad is loaded again every BannerRetryTime seconds of game time.
void AdNetworkAppLovin::LateUpdate() {
  if (!isInitialized || !BannerCreated || BannerLoaded || LoadingBanner || BannerRetryTime <= 0) return;
  RetryTimer += Time::deltaTime;
  // The period must be exceeded, not just reached: with 10 s and frames of 0.5 s, the load starts
  // at 10.5 s. The surplus is dropped, not carried into the next period.
  if (RetryTimer <= BannerRetryTime) return;
  RetryTimer = 0;
  LoadingBanner = true;
  MediationService::LoadBanner(BannerID);
}

void AdNetworkAppLovin::ShowBanner() {
  BannerStatus = true;
  MediationService::ShowBanner(BannerID);
}

void AdNetworkAppLovin::HideBanner() {
  // Before the start this changes nothing, BannerStatus included.
  if (!isInitialized) return;
  BannerStatus = false;
  MediationService::HideBanner(BannerID);
}

void AdNetworkAppLovin::PauseBanner() {
  // Must be read before HideBanner, which clears BannerStatus.
  BannerWasActive = BannerStatus;
  HideBanner();
}

void AdNetworkAppLovin::ResumeBanner() {
  if (BannerWasActive) ShowBanner();
}

void AdNetworkAppLovin::DestroyBanner() {
  RetryTimer = 0;
  // The flags are reset even when no banner exists.
  BannerStatus = BannerLoaded = LoadingBanner = false;
  if (!BannerCreated) return;
  BannerCreated = false;
  // Creating the banner again adds a new set of listeners, so the old set has to go or every event
  // would be handled twice.
  Unsubscribe(bannerListeners_);
  MediationService::DestroyBanner(BannerID);
}

bool AdNetworkAppLovin::HasBanner() {
  if (BannerCreated) return BannerLoaded;
  // The query has a side effect: after DestroyBanner, or when start-up skipped the banner, it
  // creates one. The answer is still false, because the load has only begun.
  if (isInitialized) InitializeBannerAds();
  return false;
}

// ---- interstitial ----

void AdNetworkAppLovin::InitializeInterstitialAds() {
  // These listeners stay until OnDestroy and nothing here guards against a second call, which
  // would double them. The isInitialized check in OnSdkInitialized keeps start-up to one.
  Subscribe<MediationService::OnInterstitialLoadedEvent>(adListeners_, Queued(this, &AdNetworkAppLovin::OnInterstitialLoaded));
  Subscribe<MediationService::OnInterstitialHiddenEvent>(adListeners_, Queued(this, &AdNetworkAppLovin::OnInterstitialHidden));
  Subscribe<MediationService::OnInterstitialLoadFailedEvent>(adListeners_, Queued(this, &AdNetworkAppLovin::OnInterstitialFailed));
  Subscribe<MediationService::OnInterstitialAdRevenuePaidEvent>(adListeners_,
                                                                Queued(this, &AdNetworkAppLovin::OnInterstitialRevenue));
  RequestInterstitial();
}

bool AdNetworkAppLovin::HasInterstitial(bool doRequest) {
  if (!isInitialized) return false;
  if (MediationService::IsInterstitialReady(InterstitialID)) {
    // The back-off is reset here, when a query finds the ad ready, and not in
    // OnInterstitialLoaded.
    interAttempt = 0;
    return true;
  }
  // During a back-off wait no load is in flight, so a query with doRequest loads at once instead
  // of waiting for the timer.
  if (doRequest && !loadingInterstitial_) RequestInterstitial();
  return false;
}

void AdNetworkAppLovin::RequestInterstitial() {
  // Drops a retry still waiting, so that it does not start a second load later. The name must
  // match the one given to Invoke in OnInterstitialFailed.
  CancelInvoke("RequestInterstitial");
  loadingInterstitial_ = true;
  MediationService::LoadInterstitial(InterstitialID);
}

void AdNetworkAppLovin::ShowInterstitial() {
  // With no ad ready nothing happens, and the pending reward callback is not run from here.
  if (!MediationService::IsInterstitialReady(InterstitialID)) return;
  AdsManager* ads = Ads();
  Trace("show", ads != nullptr ? ads->InterstitialType() : AdFormat::Interstitial);
  MediationService::ShowInterstitial(InterstitialID);
}

void AdNetworkAppLovin::OnInterstitialLoaded(std::string adUnitId, AdInfo /*info*/) {
  if (adUnitId != InterstitialID) return;
  loadingInterstitial_ = false;
  Trace("load", AdFormat::Interstitial);
}

void AdNetworkAppLovin::OnInterstitialFailed(std::string adUnitId, ErrorInfo /*error*/) {
  if (adUnitId != InterstitialID) return;
  loadingInterstitial_ = false;
  Trace("fail", AdFormat::Interstitial);
  // Counted before the delay is worked out, so the first failure waits 2 s, not 1.
  interAttempt += 1;
  Invoke("RequestInterstitial", [this] { RequestInterstitial(); }, RetryDelay(interAttempt));
}

void AdNetworkAppLovin::OnInterstitialHidden(std::string adUnitId, AdInfo /*info*/) {
  if (adUnitId != InterstitialID) return;
  AdsManager* ads = Ads();
  const AdFormat format = ads != nullptr ? ads->InterstitialType() : AdFormat::Interstitial;
  Trace("close", format);
  AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin, format);
  // For an interstitial, closing it is what releases the pending callback; a rewarded ad does this
  // in OnRewardReceived instead.
  if (ads != nullptr) ads->InvokeReward();
  RequestInterstitial();
}

void AdNetworkAppLovin::OnInterstitialRevenue(std::string adUnitId, AdInfo info) {
  if (adUnitId != InterstitialID) return;
  Trace("impression", AdFormat::Interstitial);
  Revenue(info, AdFormat::Interstitial);
}

// ---- rewarded ----

void AdNetworkAppLovin::InitializeRewardedAds() {
  // Called once from OnSdkInitialized, for the same reason as the interstitial set-up.
  Subscribe<MediationService::OnRewardedAdLoadedEvent>(adListeners_, Queued(this, &AdNetworkAppLovin::OnRewardedLoaded));
  Subscribe<MediationService::OnRewardedAdHiddenEvent>(adListeners_, Queued(this, &AdNetworkAppLovin::OnRewardedHidden));
  Subscribe<MediationService::OnRewardedAdLoadFailedEvent>(adListeners_, Queued(this, &AdNetworkAppLovin::OnRewardedFailed));
  Subscribe<MediationService::OnRewardedAdRevenuePaidEvent>(adListeners_, Queued(this, &AdNetworkAppLovin::OnRewardedRevenue));
  Subscribe<MediationService::OnRewardedAdReceivedRewardEvent>(adListeners_, Queued(this, &AdNetworkAppLovin::OnRewardReceived));
  RequestRewardedAd();
}

bool AdNetworkAppLovin::HasRewarded(bool doRequest) {
  if (!isInitialized) return false;
  if (MediationService::IsRewardedAdReady(RewardedID)) {
    // As with interstitials, a query that finds the ad ready is what resets the back-off.
    rewardAttempt = 0;
    return true;
  }
  if (doRequest && !loadingRewarded_) RequestRewardedAd();
  return false;
}

void AdNetworkAppLovin::RequestRewardedAd() {
  // Cancels the retry that OnRewardedFailed scheduled under this same name.
  CancelInvoke("RequestRewardedAd");
  loadingRewarded_ = true;
  MediationService::LoadRewardedAd(RewardedID);
}

void AdNetworkAppLovin::ShowRewardedAd() {
  if (!MediationService::IsRewardedAdReady(RewardedID)) return;
  Trace("show", AdFormat::Rewarded);
  MediationService::ShowRewardedAd(RewardedID);
}

void AdNetworkAppLovin::OnRewardedLoaded(std::string adUnitId, AdInfo /*info*/) {
  if (adUnitId != RewardedID) return;
  loadingRewarded_ = false;
  Trace("load", AdFormat::Rewarded);
}

void AdNetworkAppLovin::OnRewardedFailed(std::string adUnitId, ErrorInfo /*error*/) {
  if (adUnitId != RewardedID) return;
  // Cleared before the wait, so HasRewarded can ask for a load sooner than the timer.
  loadingRewarded_ = false;
  Trace("fail", AdFormat::Rewarded);
  rewardAttempt += 1;
  Invoke("RequestRewardedAd", [this] { RequestRewardedAd(); }, RetryDelay(rewardAttempt));
}

// Closing without the reward leaves the callback pending: it is not run here.
void AdNetworkAppLovin::OnRewardedHidden(std::string adUnitId, AdInfo /*info*/) {
  if (adUnitId != RewardedID) return;
  Trace("close", AdFormat::Rewarded);
  AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin, AdFormat::Rewarded);
  // The next ad is loaded at once, whether or not the reward was earned.
  RequestRewardedAd();
}

void AdNetworkAppLovin::OnRewardedRevenue(std::string adUnitId, AdInfo info) {
  if (adUnitId != RewardedID) return;
  Trace("impression", AdFormat::Rewarded);
  Revenue(info, AdFormat::Rewarded);
}

void AdNetworkAppLovin::OnRewardReceived(std::string adUnitId, ads_sdk::MediationReward /*reward*/, AdInfo /*info*/) {
  if (adUnitId != RewardedID) return;
  Trace("reward", AdFormat::Rewarded);
  // The reward depends on this event alone, so it does not matter whether it arrives before or
  // after the ad is hidden.
  if (AdsManager* ads = Ads()) ads->InvokeReward();
}

// ---- helpers ----

float AdNetworkAppLovin::RetryDelay(int attempts) {
  // Two to the power of the failure count: 1 gives 2 s, 3 gives 8 s, and 6 or more gives 64 s. The
  // clamp also keeps the shift valid for negative or very large counts.
  return static_cast<float>(1 << std::clamp(attempts, 0, kMaxBackOffPower));
}

// Each paid event is reported twice: with its revenue data to the analytics manager, and as a
// plain impression to the game analytics service.
void AdNetworkAppLovin::Revenue(const AdInfo& info, AdFormat format) {
  AnalyticsManager::ReportRevenue_Applovin(info, format);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Applovin), ToString(format));
}

void AdNetworkAppLovin::Trace(const char* op, AdFormat format) const {
  // The placement is looked up only while the trace is open.
  if (EventTrace::isOpen()) TraceAdEvent(op, format, AdNetwork::Applovin, PlacementOf(op, format));
}

void AdNetworkAppLovin::Unsubscribe(Subscriptions& subscriptions) {
  // Each entry carries the function for its own event, so a mixed list can be undone in one pass.
  // Clearing it makes a repeated call harmless.
  for (const auto& [remove, id] : subscriptions) remove(id);
  subscriptions.clear();
}

// The result can be null, so callers test it before use.
AdsManager* AdNetworkAppLovin::Ads() { return AdsManager::InstanceFor("AdNetworkAppLovin"); }
