/*
 * Simulates ad loading and showing for banners, interstitials and rewarded ads, with fill, latency
 * and revenue taken from the ad-demand profile. State lives in maps by ad unit id, while listeners
 * are called through a worker. A banner's result is applied on the main thread when it arrives; a
 * full-screen load stores its result at once with the time from which it counts. Showing goes
 * through FullScreenAd, whose callbacks are turned back into service events.
 */
#include "platform/services/mediation_service.h"

#include <algorithm>

#include "platform/services/ad_demand.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_worker.h"

namespace ads_sdk {
namespace {
constexpr const char* kNetwork = "Applovin";
constexpr int kNoFill = 204;

ServiceWorker& Worker() {
  static ServiceWorker worker;
  return worker;
}

// Calls a snapshot of the event's listeners on the worker, after the delay.
template <class Event, class... A>
void Raise(const Event& event, double delay, A... args) {
  // Listeners are taken now, not when the delay ends: one added after this call misses the event,
  // and with none present nothing is scheduled.
  if (event.empty()) return;
  Worker().Schedule(ServiceClock::Now() + delay, [listeners = event.Take(), args...] { Event::Call(listeners, args...); });
}

MediationErrorInfo NoFill() { return {kNoFill, "No Fill"}; }
}  // namespace

void MediationService::InitializeSdk() {
  if (sdkKey_.empty()) return;  // the SDK refuses to start without its key
  Worker().Schedule(ServiceClock::Now() + initializeSeconds, [] {
    // The flag is set by way of the main thread, whereas the initialised event goes out from the
    // worker, so a listener should not count on the flag being set already.
    ServiceClock::PostToMain([] { initialized_ = true; });
  });
  Raise(OnSdkInitializedEvent, initializeSeconds);
}

// One registered test device makes loads fill for all units, not just some.
bool MediationService::AlwaysFill() { return !testDevices_.empty(); }

MediationAdInfo MediationService::InfoOf(const std::string& adUnitId) {
  const AdDemand demand = AdDemandProfile::For(adUnitId);
  return MediationAdInfo{adUnitId, demand.network, demand.revenue, MediationWaterfallInfo{demand.testName}};
}

// ---- banner ----

void MediationService::CreateBanner(const std::string& adUnitId, int position) {
  Banner& banner = banners_[adUnitId];
  // Creating a banner again for the same unit drops its old settings, such as extras, width and
  // colour.
  banner = Banner{};
  banner.position = position;
  StartBannerLoad(adUnitId);
}

void MediationService::LoadBanner(const std::string& adUnitId) {
  if (banners_.contains(adUnitId)) StartBannerLoad(adUnitId);
}

void MediationService::StartBannerLoad(const std::string& adUnitId) {
  ++loadsStarted_;
  Banner& banner = banners_[adUnitId];
  // Each load gets a new number, and only the latest may deliver. If load 7 is pending when load 8
  // starts, the arrival of 7 finds 8 in the banner and is ignored.
  banner.generation = ++generation_;
  // The outcome is drawn when the load starts, so results follow the order of load calls rather
  // than of arrivals.
  const bool filled = AdDemandProfile::NextLoadFills(adUnitId, AlwaysFill());
  const double latency = AdDemandProfile::For(adUnitId).latency;
  Worker().Schedule(ServiceClock::Now() + latency, [adUnitId, filled, generation = banner.generation] {
    ServiceClock::PostToMain([adUnitId, filled, generation] { BannerArrived(adUnitId, filled, generation); });
  });
}

// Main thread: the banner's state changes first, then its listeners hear of it from the worker.
void MediationService::BannerArrived(const std::string& adUnitId, bool filled, std::uint64_t generation) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end() || it->second.generation != generation) return;  // destroyed or reloaded since
  Banner& banner = it->second;
  banner.hasAd = filled;
  // A new load may pay again. A hidden banner stays unpaid here until ShowBanner finds its ad.
  banner.revenuePaid = false;
  if (filled) Raise(OnBannerAdLoadedEvent, 0, adUnitId, InfoOf(adUnitId));
  else Raise(OnBannerAdLoadFailedEvent, 0, adUnitId, NoFill());
  if (filled && banner.visible) PayBanner(adUnitId, banner);
}

void MediationService::PayBanner(const std::string& adUnitId, Banner& banner) {
  banner.revenuePaid = true;
  Raise(OnBannerAdRevenuePaidEvent, 0, adUnitId, InfoOf(adUnitId));
}

void MediationService::ShowBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  it->second.visible = true;
  // Hiding and showing the same loaded ad does not pay twice.
  if (it->second.hasAd && !it->second.revenuePaid) PayBanner(adUnitId, it->second);
}

void MediationService::HideBanner(const std::string& adUnitId) {
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.visible = false;
}

// Erasing the entry also cancels a pending load in effect, since BannerArrived no longer finds the
// unit.
void MediationService::DestroyBanner(const std::string& adUnitId) { banners_.erase(adUnitId); }

void MediationService::StartBannerAutoRefresh(const std::string& adUnitId) {
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.autoRefresh = true;
}

void MediationService::StopBannerAutoRefresh(const std::string& adUnitId) {
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.autoRefresh = false;
}

// Like the other banner setters, it ignores a unit with no banner, so CreateBanner must come
// first.
void MediationService::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.extras[key] = value;
}

void MediationService::SetBannerBackgroundColor(const std::string& adUnitId, unsigned rgba) {
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.background = rgba;
}

void MediationService::SetBannerWidth(const std::string& adUnitId, int width) {
  if (auto it = banners_.find(adUnitId); it != banners_.end()) it->second.width = width;
}

// The pointer refers to the stored banner and must not be kept past DestroyBanner or Reset.
const MediationService::Banner* MediationService::FindBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  return it != banners_.end() ? &it->second : nullptr;
}

// ---- interstitial and rewarded ----

void MediationService::LoadFullScreen(Kind kind, const std::string& adUnitId) {
  ++loadsStarted_;
  const AdDemand demand = AdDemandProfile::For(adUnitId);
  const bool filled = AdDemandProfile::NextLoadFills(adUnitId, AlwaysFill());
  auto& ads = kind == Kind::Interstitial ? interstitials_ : rewardeds_;
  // Replaces whatever the unit held, even an ad ready to show. A load started at 10 s with a
  // latency of 2 s is ready from 12 s.
  ads[adUnitId] = FullScreen{ServiceClock::Now() + demand.latency, filled, false};
  if (kind == Kind::Interstitial) {
    if (filled) Raise(OnInterstitialLoadedEvent, demand.latency, adUnitId, InfoOf(adUnitId));
    else Raise(OnInterstitialLoadFailedEvent, demand.latency, adUnitId, NoFill());
  } else {
    if (filled) Raise(OnRewardedAdLoadedEvent, demand.latency, adUnitId, InfoOf(adUnitId));
    else Raise(OnRewardedAdLoadFailedEvent, demand.latency, adUnitId, NoFill());
  }
}

bool MediationService::Ready(Kind kind, const std::string& adUnitId) {
  const auto& ads = kind == Kind::Interstitial ? interstitials_ : rewardeds_;
  auto it = ads.find(adUnitId);
  return it != ads.end() && it->second.filled && !it->second.shown && ServiceClock::Now() >= it->second.doneAt;
}

void MediationService::ShowFullScreen(Kind kind, const std::string& adUnitId) {
  if (!Ready(kind, adUnitId)) return;
  const bool rewarded = kind == Kind::Rewarded;
  const AdDemand demand = AdDemandProfile::For(adUnitId);
  const MediationAdInfo info = InfoOf(adUnitId);
  FullScreenAd::Events events;
  if (rewarded) events.onReward = [adUnitId, info] { Raise(OnRewardedAdReceivedRewardEvent, 0, adUnitId, MediationReward{}, info); };
  // FullScreenAd calls this on the main thread; Raise moves the listeners to the worker.
  events.onClosed = [rewarded, adUnitId, info] {
    if (rewarded) Raise(OnRewardedAdHiddenEvent, 0, adUnitId, info);
    else Raise(OnInterstitialHiddenEvent, 0, adUnitId, info);
  };
  FullScreenAd::Info screen{kNetwork, rewarded ? "Rewarded" : "Interstitial", adUnitId, demand.showSeconds,
                            rewarded ? demand.watchSeconds : -1};
  // If another ad is already up, this one is not marked as shown and raises no revenue, so it can
  // be shown later.
  if (!FullScreenAd::Open(std::move(screen), std::move(events))) return;
  (rewarded ? rewardeds_ : interstitials_)[adUnitId].shown = true;
  if (rewarded) Raise(OnRewardedAdRevenuePaidEvent, 0, adUnitId, info);
  else Raise(OnInterstitialAdRevenuePaidEvent, 0, adUnitId, info);
}

void MediationService::LoadInterstitial(const std::string& adUnitId) { LoadFullScreen(Kind::Interstitial, adUnitId); }
bool MediationService::IsInterstitialReady(const std::string& adUnitId) { return Ready(Kind::Interstitial, adUnitId); }
void MediationService::ShowInterstitial(const std::string& adUnitId) { ShowFullScreen(Kind::Interstitial, adUnitId); }
void MediationService::LoadRewardedAd(const std::string& adUnitId) { LoadFullScreen(Kind::Rewarded, adUnitId); }
bool MediationService::IsRewardedAdReady(const std::string& adUnitId) { return Ready(Kind::Rewarded, adUnitId); }
void MediationService::ShowRewardedAd(const std::string& adUnitId) { ShowFullScreen(Kind::Rewarded, adUnitId); }

// Leaves generation_ running, so a banner result from before the reset cannot match a banner
// created after it.
void MediationService::Reset() {
  sdkKey_.clear();
  ageRestricted_ = userConsent_ = initialized_ = false;
  testDevices_.clear();
  banners_.clear();
  interstitials_.clear();
  rewardeds_.clear();
  loadsStarted_ = 0;
  // Only events of one type can share this list; those with other arguments are cleared one by one
  // below.
  for (auto* event : {&OnBannerAdLoadedEvent, &OnBannerAdRevenuePaidEvent, &OnInterstitialLoadedEvent, &OnInterstitialHiddenEvent,
                      &OnInterstitialAdRevenuePaidEvent, &OnRewardedAdLoadedEvent, &OnRewardedAdHiddenEvent,
                      &OnRewardedAdRevenuePaidEvent})
    event->Clear();
  OnSdkInitializedEvent.Clear();
  OnBannerAdLoadFailedEvent.Clear();
  OnInterstitialLoadFailedEvent.Clear();
  OnRewardedAdLoadFailedEvent.Clear();
  OnRewardedAdReceivedRewardEvent.Clear();
}

}  // namespace ads_sdk
