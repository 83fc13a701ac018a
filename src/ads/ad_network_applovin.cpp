/*
 * Runs the banner, interstitial and rewarded ads through the mediation service, whose static
 * events report on ad units by id. Initialize passes on the privacy switches and the key and
 * starts the service; OnSdkInitialized then copies the unit ids, subscribes the reactions and
 * starts the loads. Interstitial and rewarded share the MediationSlot methods, where a failed load
 * is repeated after a growing delay, while the banner has flags of its own and is retried from
 * LateUpdate. Each ad subscription is stored with the function that removes it, so DestroyBanner
 * and OnDestroy can take them off.
 */
#include "ads/ad_network_applovin.h"

#include <algorithm>

#include "ads/ad_constants.h"
#include "ads/ad_event_trace.h"
#include "ads/ads_manager.h"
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

// Each event gets its own instance of this function, so a plain function pointer is enough to
// remember which event a listener was added to.
template <auto& Event>
void RemoveFrom(int id) {
  Event.Remove(id);
}

// Subscribes the listener and notes how to take it off again.
template <auto& Event, class Listener>
void Subscribe(std::vector<std::pair<void (*)(int), int>>& into, Listener listener) {
  // Add returns the id that removal needs; Unsubscribe later calls the stored function with it.
  into.emplace_back(&RemoveFrom<Event>, Event.Add(std::move(listener)));
}

// Every orientation other than Portrait counts as landscape.
bool Landscape() { return ads_sdk::AdService::orientation != ads_sdk::ScreenOrientation::Portrait; }
}  // namespace

// ---- lifecycle and start ----

AdNetworkAppLovin::AdNetworkAppLovin(AdsManager& owner) : ads_(&owner) {}

void AdNetworkAppLovin::OnDisable() {
  // Before initialisation the listener stays, so an adapter disabled during start-up still hears
  // that the SDK is ready. The ad subscriptions are left for OnDestroy.
  if (!isInitialized || initListener_ == 0) return;
  MediationService::OnSdkInitializedEvent.Remove(initListener_);
  initListener_ = 0;
}

void AdNetworkAppLovin::OnDestroy() {
  // Also covers a start that never finished, the case OnDisable passes over.
  if (initListener_ != 0) MediationService::OnSdkInitializedEvent.Remove(initListener_);
  initListener_ = 0;
  Unsubscribe(bannerListeners_);
  Unsubscribe(adListeners_);
}

void AdNetworkAppLovin::Initialize() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  if (ads->TestAds) {
    const std::string advertisingId = AdsManager::GetAdvertisingID();
    if (AdsManager::VerifyAdvertID(advertisingId)) MediationService::SetTestDeviceAdvertisingIdentifiers({advertisingId});
  }
  // Added before InitializeSdk, so a notification during the start is not missed. The test for 0
  // keeps a repeated Initialize from adding a second listener.
  if (initListener_ == 0) initListener_ = MediationService::OnSdkInitializedEvent.Add(Queued(this, &AdNetworkAppLovin::OnSdkInitialized));
  // The age restriction, the consent and the key go in before InitializeSdk, so that the service
  // starts with them in force.
  MediationService::SetIsAgeRestrictedUser(ads->IsForFamily);
  MediationService::SetHasUserConsent(ads->PersonalizedAds);
  if (ads->MaxSDKKey.empty()) Debug::LogWarning("AdNetworkAppLovin: no MaxSDKKey is configured; the mediation service will not start");
  MediationService::SetSdkKey(ads->MaxSDKKey);
  MediationService::InitializeSdk();
}

void AdNetworkAppLovin::OnSdkInitialized() {
  // Running the rest twice would subscribe the interstitial and rewarded reactions again, and each
  // event would then be handled twice.
  if (isInitialized) return;  // the notification of a later start of the SDK
  isInitialized = true;
  Debug::Log("AdNetworkAppLovin initialised");
  // Comes first because the loads below pass these ids on and the reactions compare each event's
  // unit id with them.
  AssignIDs();
  InitializeRewardedAds();
  if (!AdConstants::AdsRemoved()) {
    InitializeInterstitialAds();
    InitializeBannerAds();
  }
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  // A configured value of 0 or less switches off the banner retry in LateUpdate.
  bannerRetryTime = static_cast<float>(ads->Settings().MaxBannerRetryTime);
  const auto subscribers = ads->OnApplovinInitSuccess;  // copied: subscribers may change the list
  for (const auto& subscriber : subscribers) {
    if (subscriber) subscriber();
  }
}

void AdNetworkAppLovin::AssignIDs() {
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  bannerId = ads->MaxBanner;
  interstitial.id = ads->MaxInterstitial;
  rewarded.id = ads->MaxRewarded;
}

// ---- banner ----

void AdNetworkAppLovin::InitializeBannerAds() {
  // DestroyBanner clears this flag, so a later HasBanner can build the banner anew.
  if (bannerCreated) return;
  AdsManager* ads = Ads();
  if (ads == nullptr) return;
  MediationService::CreateBanner(bannerId, ads->MaxBannerPos());
  // Auto refresh stays off until OnBannerLoaded and is stopped again by OnBannerFailed, which
  // leaves the retries to LateUpdate.
  MediationService::StopBannerAutoRefresh(bannerId);
  MediationService::SetBannerExtraParameter(bannerId, "adaptive_banner", "true");
  MediationService::SetBannerBackgroundColor(bannerId, kOpaqueBlack);
  Subscribe<MediationService::OnBannerAdLoadedEvent>(bannerListeners_, Queued(this, &AdNetworkAppLovin::OnBannerLoaded));
  Subscribe<MediationService::OnBannerAdLoadFailedEvent>(bannerListeners_, Queued(this, &AdNetworkAppLovin::OnBannerFailed));
  Subscribe<MediationService::OnBannerAdRevenuePaidEvent>(bannerListeners_, Queued(this, &AdNetworkAppLovin::OnBannerRevenue));
  // Counts the first load as under way although LoadBanner is not called here; this holds
  // LateUpdate back until a loaded or failed event arrives.
  loadingBanner = true;
  bannerCreated = true;
  if (Landscape() && ads->BannerSize == BannerWidth::Half) MediationService::SetBannerWidth(bannerId, kHalfBannerWidth);
}

void AdNetworkAppLovin::OnBannerLoaded(std::string adUnitId, AdInfo /*info*/) {
  if (adUnitId != bannerId) return;
  bannerLoaded = true;
  loadingBanner = false;
  MediationService::StartBannerAutoRefresh(bannerId);
  Trace("load", AdFormat::Banner);
  AdsManager* ads = Ads();
  if (ads != nullptr && ads->OnMaxBannerLoaded) ads->OnMaxBannerLoaded();
}

void AdNetworkAppLovin::OnBannerFailed(std::string adUnitId, ErrorInfo /*error*/) {
  if (adUnitId != bannerId) return;
  bannerLoaded = false;
  // With both flags false, LateUpdate starts counting towards the next load.
  loadingBanner = false;
  MediationService::StopBannerAutoRefresh(bannerId);
  Trace("fail", AdFormat::Banner);
  AdsManager* ads = Ads();
  if (ads != nullptr && ads->OnMaxBannerFailed) ads->OnMaxBannerFailed();
}

void AdNetworkAppLovin::OnBannerRevenue(std::string adUnitId, AdInfo info) {
  if (adUnitId != bannerId) return;
  Trace("impression", AdFormat::Banner);
  Revenue(info, AdFormat::Banner);
}

// A banner without an ad is loaded again every bannerRetryTime seconds of game time.
void AdNetworkAppLovin::LateUpdate() {
  if (!isInitialized || !bannerCreated || bannerLoaded || loadingBanner || bannerRetryTime <= 0) return;
  // Time adds up only while the banner waits for a retry. With a retry time of 10, the frame that
  // takes the sum past 10 loads the banner; a sum of exactly 10 still waits.
  retryTimer += Time::deltaTime;
  if (retryTimer <= bannerRetryTime) return;
  retryTimer = 0;
  // Set before the load, so the following frames do not ask again until its outcome is known.
  loadingBanner = true;
  MediationService::LoadBanner(bannerId);
}

void AdNetworkAppLovin::ShowBanner() {
  bannerStatus = true;
  MediationService::ShowBanner(bannerId);
}

void AdNetworkAppLovin::HideBanner() {
  if (!isInitialized) return;
  bannerStatus = false;
  MediationService::HideBanner(bannerId);
}

void AdNetworkAppLovin::PauseBanner() {
  // Has to be copied before HideBanner, which clears bannerStatus once the adapter is initialised.
  bannerWasActive = bannerStatus;
  HideBanner();
}

void AdNetworkAppLovin::ResumeBanner() {
  if (bannerWasActive) ShowBanner();
}

void AdNetworkAppLovin::DestroyBanner() {
  retryTimer = 0;
  bannerStatus = bannerLoaded = loadingBanner = false;
  if (!bannerCreated) return;
  bannerCreated = false;
  // InitializeBannerAds subscribes afresh for a new banner, so listeners left in place would
  // handle each of its events twice.
  Unsubscribe(bannerListeners_);
  MediationService::DestroyBanner(bannerId);
}

bool AdNetworkAppLovin::HasBanner() {
  if (bannerCreated) return bannerLoaded;
  // Creates a missing banner but still answers false, since its ad can only arrive later.
  if (isInitialized) InitializeBannerAds();
  return false;
}

// ---- interstitial and rewarded ----

void AdNetworkAppLovin::InitializeInterstitialAds() {
  // Subscribed before the request, so its outcome cannot be missed. The events go in the order
  // loaded, failed, hidden, revenue; all but the failed event have the same arguments, so swapping
  // two of those would compile and call the wrong reactions.
  SubscribeSlot<MediationService::OnInterstitialLoadedEvent, MediationService::OnInterstitialLoadFailedEvent,
                MediationService::OnInterstitialHiddenEvent, MediationService::OnInterstitialAdRevenuePaidEvent>(interstitial);
  RequestInterstitial();
}

void AdNetworkAppLovin::InitializeRewardedAds() {
  SubscribeSlot<MediationService::OnRewardedAdLoadedEvent, MediationService::OnRewardedAdLoadFailedEvent,
                MediationService::OnRewardedAdHiddenEvent, MediationService::OnRewardedAdRevenuePaidEvent>(rewarded);
  // The reward has its own event, so this callback is paid in OnRewardReceived and not at the
  // close.
  Subscribe<MediationService::OnRewardedAdReceivedRewardEvent>(adListeners_, Queued(this, &AdNetworkAppLovin::OnRewardReceived));
  RequestRewardedAd();
}

bool AdNetworkAppLovin::HasInterstitial(bool doRequest) { return HasLoaded(interstitial, doRequest); }
void AdNetworkAppLovin::RequestInterstitial() { Request(interstitial); }
void AdNetworkAppLovin::ShowInterstitial() { Show(interstitial); }
bool AdNetworkAppLovin::HasRewarded(bool doRequest) { return HasLoaded(rewarded, doRequest); }
void AdNetworkAppLovin::RequestRewardedAd() { Request(rewarded); }
void AdNetworkAppLovin::ShowRewardedAd() { Show(rewarded); }

// The service's events carry the unit id; each reaction ignores the other units'. The slot lives as
// long as the adapter, and a queued reaction runs only while the adapter does.
template <auto& Loaded, auto& Failed, auto& Hidden, auto& Revenue>
void AdNetworkAppLovin::SubscribeSlot(MediationSlot& slot) {
  MediationSlot* held = &slot;
  // The id is read from the slot at each event and not copied into the listener, so the listener
  // follows whatever AssignIDs stored.
  Subscribe<Loaded>(adListeners_, QueuedCall<std::string, AdInfo>(this, [held](AdNetworkAppLovin& self, const std::string& id, const AdInfo&) {
                      if (id == held->id) self.OnLoaded(*held);
                    }));
  Subscribe<Hidden>(adListeners_, QueuedCall<std::string, AdInfo>(this, [held](AdNetworkAppLovin& self, const std::string& id, const AdInfo&) {
                      if (id == held->id) self.OnHidden(*held);
                    }));
  Subscribe<Failed>(adListeners_, QueuedCall<std::string, ErrorInfo>(this, [held](AdNetworkAppLovin& self, const std::string& id, const ErrorInfo&) {
                      if (id == held->id) self.OnFailed(*held);
                    }));
  Subscribe<Revenue>(adListeners_, QueuedCall<std::string, AdInfo>(this, [held](AdNetworkAppLovin& self, const std::string& id, const AdInfo& info) {
                       if (id == held->id) self.OnRevenue(*held, info);
                     }));
}

bool AdNetworkAppLovin::HasLoaded(MediationSlot& slot, bool doRequest) {
  if (!isInitialized) return false;
  if (slot.isReady(slot.id)) {
    // Finding the ad ready resets the back-off; the next failure raises attempt to 1 and waits 2
    // seconds again.
    slot.attempt = 0;
    return true;
  }
  // loading is false between a failure and its retry, so a query during that wait loads at once
  // instead of sitting out the delay.
  if (doRequest && !slot.loading) Request(slot);
  return false;
}

void AdNetworkAppLovin::Request(MediationSlot& slot) {
  // Drops a retry still waiting from OnFailed; otherwise a request made during the delay would be
  // followed by a second load.
  CancelInvoke(slot.retryName);
  slot.loading = true;
  slot.load(slot.id);
}

void AdNetworkAppLovin::Show(const MediationSlot& slot) {
  if (!slot.isReady(slot.id)) return;
  // No event for the ad opening is subscribed, so the show is traced at the call itself.
  Trace("show", ShownAs(slot));
  slot.show(slot.id);
}

void AdNetworkAppLovin::OnLoaded(MediationSlot& slot) {
  slot.loading = false;
  Trace("load", slot.format);
}

void AdNetworkAppLovin::OnFailed(MediationSlot& slot) {
  slot.loading = false;
  Trace("fail", slot.format);
  slot.attempt += 1;
  MediationSlot* held = &slot;
  // The name is the handle by which Request cancels this retry.
  Invoke(slot.retryName, [this, held] { Request(*held); }, RetryDelay(slot.attempt));
}

// Closing a rewarded ad without the reward leaves the callback pending: it is not run here.
void AdNetworkAppLovin::OnHidden(MediationSlot& slot) {
  const AdFormat format = ShownAs(slot);
  Trace("close", format);
  AnalyticsManager::ReportPlacementEvent(AdNetwork::Applovin, format);
  // Slots with paysOnClose run the pending callback here, before the next load starts.
  if (AdsManager* ads = Ads(); ads != nullptr && slot.paysOnClose) ads->InvokeReward();
  Request(slot);
}

void AdNetworkAppLovin::OnRevenue(const MediationSlot& slot, const AdInfo& info) {
  // The revenue event doubles as the impression, as no separate impression event is subscribed.
  Trace("impression", slot.format);
  Revenue(info, slot.format);
}

void AdNetworkAppLovin::OnRewardReceived(std::string adUnitId, ads_sdk::MediationReward /*reward*/, AdInfo /*info*/) {
  if (adUnitId != rewarded.id) return;
  Trace("reward", AdFormat::Rewarded);
  if (AdsManager* ads = Ads()) ads->InvokeReward();
}

AdFormat AdNetworkAppLovin::ShownAs(const MediationSlot& slot) const {
  // Only the interstitial slot may be shown as another type, which the manager knows; without a
  // manager it counts as a plain interstitial.
  if (slot.format != AdFormat::Interstitial) return slot.format;
  AdsManager* ads = Ads();
  return ads != nullptr ? ads->InterstitialType() : AdFormat::Interstitial;
}

// ---- helpers ----

float AdNetworkAppLovin::RetryDelay(int attempts) {
  // The delay doubles with each failure: attempt 1 gives 2 seconds, 3 gives 8, and 6 or more stay
  // at 64. The clamp also keeps the shift valid for negative or very large counts.
  return static_cast<float>(1 << std::clamp(attempts, 0, kMaxBackOffPower));
}

void AdNetworkAppLovin::Revenue(const AdInfo& info, AdFormat format) {
  AnalyticsManager::ReportRevenue_Applovin(info, format);
  GameAnalytics::NewAdImpression(ToString(AdNetwork::Applovin), ToString(format));
}

void AdNetworkAppLovin::Trace(const char* op, AdFormat format) const {
  if (EventTrace::isOpen()) TraceAdEvent(op, format, AdNetwork::Applovin, PlacementOf(op, format));
}

void AdNetworkAppLovin::Unsubscribe(Subscriptions& subscriptions) {
  for (const auto& [remove, id] : subscriptions) remove(id);
  // DestroyBanner and a later OnDestroy both go through the banner list; emptying it leaves the
  // second pass nothing to remove.
  subscriptions.clear();
}

AdsManager* AdNetworkAppLovin::Ads() const {
  // Null once the manager has gone, so callers test the result before using it.
  AdsManager* ads = ads_.get();
  if (ads == nullptr) Debug::LogWarning("AdNetworkAppLovin: its AdsManager has gone; the ad call is skipped");
  return ads;
}
