/*
 * Simulates an ad service: loads take their fill result and latency from the ad-demand profile,
 * and listeners hear of the outcome on a worker thread. A banner load travels from the main thread
 * to the worker and back to BannerArrived, which updates the banner before raising events.
 * Interstitials and rewarded ads share one path: LoadFullScreen records when the result is due,
 * Ready compares that with the clock, and ShowFullScreen opens the ad on FullScreenAd. All of it
 * works on the current world's State, whose ad records are changed on the main thread only.
 */
#include "platform/services/mediation_service.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "platform/services/ad_demand.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_worker.h"

namespace ads_sdk {

// The world's service (a part of it, world.h).
struct MediationService::State {
  std::string sdkKey;
  bool ageRestricted = false;
  bool userConsent = false;
  bool initialized = false;
  std::vector<std::string> testDevices;
  std::map<std::string, Banner> banners;
  std::map<std::string, FullScreen> interstitials, rewardeds;
  // Counted for the whole service, not per banner: a banner destroyed and created again gets a
  // fresh number. A count inside the banner would restart and could match the destroyed one's late
  // result.
  std::uint64_t generation = 0;  // tells a destroyed or reloaded banner's late results apart
  // Counts banner and full-screen loads alike, including those that end without a fill.
  int loadsStarted = 0;
  Events events;
  ServiceWorker worker;  // last: stopped first, before what its tasks were given goes
};

namespace {
constexpr const char* kNetwork = "Applovin";
constexpr int kNoFill = 204;

// Calls a snapshot of the event's listeners on the worker, after the delay.
template <class Event, class... A>
void Raise(ServiceWorker& worker, const Event& event, double delay, A... args) {
  // Judged now, not when the delay is over: if nobody listens at this moment, a listener added
  // during the delay hears nothing.
  if (event.empty()) return;
  worker.Schedule(ServiceClock::Now() + delay, [listeners = event.Take(), args...] { Event::Call(listeners, args...); });
}

MediationErrorInfo NoFill() { return {kNoFill, "No Fill"}; }
}  // namespace

MediationService::State& MediationService::S() { return World::Current().Part<State>(); }
MediationService::Events& MediationService::WorldEvents() { return S().events; }

void MediationService::SetSdkKey(std::string key) { S().sdkKey = std::move(key); }
void MediationService::SetIsAgeRestrictedUser(bool value) { S().ageRestricted = value; }
void MediationService::SetHasUserConsent(bool value) { S().userConsent = value; }
void MediationService::SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids) { S().testDevices = std::move(ids); }
bool MediationService::IsInitialized() { return S().initialized; }
bool MediationService::ageRestricted() { return S().ageRestricted; }
bool MediationService::userConsent() { return S().userConsent; }
const std::vector<std::string>& MediationService::testDevices() { return S().testDevices; }
int MediationService::loadsStarted() { return S().loadsStarted; }

void MediationService::InitializeSdk() {
  State& s = S();
  if (s.sdkKey.empty()) return;  // the SDK refuses to start without its key
  // On the worker the task reaches its own world's service: the worker runs while that world waits.
  s.worker.Schedule(ServiceClock::Now() + initializeSeconds, [&s] {
    // The flag changes on the main thread, while the listeners are called on the worker, so a
    // listener should not count on IsInitialized already being true.
    ServiceClock::PostToMain([&s] { s.initialized = true; });
  });
  // The listeners are taken at this call and not half a second later, so they have to be added
  // before InitializeSdk.
  Raise(s.worker, s.events.sdkInitialized, initializeSeconds);
}

bool MediationService::AlwaysFill() { return !S().testDevices.empty(); }

MediationAdInfo MediationService::InfoOf(const std::string& adUnitId) {
  const AdDemand demand = AdDemandProfile::For(adUnitId);
  return MediationAdInfo{adUnitId, demand.network, demand.revenue, MediationWaterfallInfo{demand.testName}};
}

// ---- banner ----

void MediationService::CreateBanner(const std::string& adUnitId, int position) {
  Banner& banner = S().banners[adUnitId];
  // Creating an id that already exists starts it over: visibility, width, colour and extras return
  // to their defaults. This must come before StartBannerLoad, which stamps the new load's
  // generation on the banner.
  banner = Banner{};
  banner.position = position;
  StartBannerLoad(adUnitId);
}

void MediationService::LoadBanner(const std::string& adUnitId) {
  // The check keeps a load from creating a banner, since StartBannerLoad looks the id up with
  // operator[], which would insert a missing one.
  if (S().banners.contains(adUnitId)) StartBannerLoad(adUnitId);
}

void MediationService::StartBannerLoad(const std::string& adUnitId) {
  State& s = S();
  ++s.loadsStarted;
  Banner& banner = s.banners[adUnitId];
  // Makes this load the only one whose result counts. If creating the banner gives it generation 1
  // and a reload gives 2, the first result arrives carrying 1, no longer matches and is ignored.
  banner.generation = ++s.generation;
  // The outcome is settled when the load starts; the task only carries it through the latency.
  const bool filled = AdDemandProfile::NextLoadFills(adUnitId, AlwaysFill());
  const double latency = AdDemandProfile::For(adUnitId).latency;
  // The worker does no more than wait out the latency and post the result back, because the banner
  // map belongs to the main thread. The id and generation are captured by value, and the banner is
  // looked up again on arrival since it may be gone by then.
  s.worker.Schedule(ServiceClock::Now() + latency, [adUnitId, filled, generation = banner.generation] {
    ServiceClock::PostToMain([adUnitId, filled, generation] { BannerArrived(adUnitId, filled, generation); });
  });
}

// Main thread: the banner's state changes first, then its listeners hear of it from the worker.
void MediationService::BannerArrived(const std::string& adUnitId, bool filled, std::uint64_t generation) {
  State& s = S();
  auto it = s.banners.find(adUnitId);
  if (it == s.banners.end() || it->second.generation != generation) return;  // destroyed or reloaded since
  Banner& banner = it->second;
  // A reload that does not fill also clears the ad that was there before.
  banner.hasAd = filled;
  // Each arriving ad may pay once, so the mark of the previous ad is cleared.
  banner.revenuePaid = false;
  if (filled) Raise(s.worker, s.events.bannerLoaded, 0, adUnitId, InfoOf(adUnitId));
  else Raise(s.worker, s.events.bannerLoadFailed, 0, adUnitId, NoFill());
  // Covers a banner shown before its ad came: ShowBanner found no ad and paid nothing, so the
  // payment is made here. A hidden banner waits for ShowBanner instead.
  if (filled && banner.visible) PayBanner(adUnitId, banner);
}

void MediationService::PayBanner(const std::string& adUnitId, Banner& banner) {
  // Marked before the event goes out, so hiding and showing the same ad again does not pay twice.
  banner.revenuePaid = true;
  State& s = S();
  Raise(s.worker, s.events.bannerRevenuePaid, 0, adUnitId, InfoOf(adUnitId));
}

void MediationService::ShowBanner(const std::string& adUnitId) {
  auto it = S().banners.find(adUnitId);
  if (it == S().banners.end()) return;
  it->second.visible = true;
  // Pays only for an ad that has arrived and not yet paid; without one, BannerArrived pays later
  // because visible is now set.
  if (it->second.hasAd && !it->second.revenuePaid) PayBanner(adUnitId, it->second);
}

void MediationService::HideBanner(const std::string& adUnitId) {
  if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.visible = false;
}

// A load still in flight is not cancelled; BannerArrived finds no entry for it and drops the
// result.
void MediationService::DestroyBanner(const std::string& adUnitId) { S().banners.erase(adUnitId); }

void MediationService::StartBannerAutoRefresh(const std::string& adUnitId) {
  if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.autoRefresh = true;
}

void MediationService::StopBannerAutoRefresh(const std::string& adUnitId) {
  if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.autoRefresh = false;
}

void MediationService::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
  // Like the other banner setters, this ignores an unknown id. Settings therefore go after
  // CreateBanner, which would also wipe earlier ones.
  if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.extras[key] = value;
}

void MediationService::SetBannerBackgroundColor(const std::string& adUnitId, unsigned rgba) {
  if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.background = rgba;
}

void MediationService::SetBannerWidth(const std::string& adUnitId, int width) {
  if (auto it = S().banners.find(adUnitId); it != S().banners.end()) it->second.width = width;
}

const MediationService::Banner* MediationService::FindBanner(const std::string& adUnitId) {
  const State& s = S();
  auto it = s.banners.find(adUnitId);
  // The pointer stays valid while other banners come and go, as map entries do not move, but
  // DestroyBanner on this id ends it.
  return it != s.banners.end() ? &it->second : nullptr;
}

// ---- interstitial and rewarded ----

void MediationService::LoadFullScreen(Kind kind, const std::string& adUnitId) {
  State& s = S();
  ++s.loadsStarted;
  const AdDemand demand = AdDemandProfile::For(adUnitId);
  const bool filled = AdDemandProfile::NextLoadFills(adUnitId, AlwaysFill());
  // Each kind has its own map, so the same id can be loaded as an interstitial and as a rewarded
  // ad independently.
  auto& ads = kind == Kind::Interstitial ? s.interstitials : s.rewardeds;
  // Replaces whatever the id held, even an ad that was ready. A load started at 10 s with a
  // latency of 1.5 s is due at 11.5 s, and Ready says no until then. The events below use the same
  // latency, so the notice and the readiness fall due together.
  ads[adUnitId] = FullScreen{ServiceClock::Now() + demand.latency, filled, false};
  if (kind == Kind::Interstitial) {
    if (filled) Raise(s.worker, s.events.interstitialLoaded, demand.latency, adUnitId, InfoOf(adUnitId));
    else Raise(s.worker, s.events.interstitialLoadFailed, demand.latency, adUnitId, NoFill());
  } else {
    if (filled) Raise(s.worker, s.events.rewardedLoaded, demand.latency, adUnitId, InfoOf(adUnitId));
    else Raise(s.worker, s.events.rewardedLoadFailed, demand.latency, adUnitId, NoFill());
  }
}

bool MediationService::Ready(Kind kind, const std::string& adUnitId) {
  const State& s = S();
  const auto& ads = kind == Kind::Interstitial ? s.interstitials : s.rewardeds;
  auto it = ads.find(adUnitId);
  // No task marks the ad as ready; the clock passing doneAt does. An ad already shown stays
  // unready until another load replaces its entry.
  return it != ads.end() && it->second.filled && !it->second.shown && ServiceClock::Now() >= it->second.doneAt;
}

void MediationService::ShowFullScreen(Kind kind, const std::string& adUnitId) {
  if (!Ready(kind, adUnitId)) return;
  const bool rewarded = kind == Kind::Rewarded;
  const AdDemand demand = AdDemandProfile::For(adUnitId);
  // Captured by value in the callbacks below, so the events of one showing all carry the same
  // details.
  const MediationAdInfo info = InfoOf(adUnitId);
  State& s = S();
  // They run only as the world's screen advances or closes, never once the world goes.
  FullScreenAd::Events events;
  // FullScreenAd calls this on the main thread when the watch time is reached; Raise passes it on
  // to the worker. The default reward is 1 "coins".
  if (rewarded) events.onReward = [&s, adUnitId, info] { Raise(s.worker, s.events.rewardReceived, 0, adUnitId, MediationReward{}, info); };
  events.onClosed = [&s, rewarded, adUnitId, info] {
    if (rewarded) Raise(s.worker, s.events.rewardedHidden, 0, adUnitId, info);
    else Raise(s.worker, s.events.interstitialHidden, 0, adUnitId, info);
  };
  // A negative watch time means no reward, so an interstitial never earns one.
  FullScreenAd::Info screen{kNetwork, rewarded ? "Rewarded" : "Interstitial", adUnitId, demand.showSeconds,
                            rewarded ? demand.watchSeconds : -1};
  // Fails when another full-screen ad is up. Leaving before the ad is marked as shown keeps it
  // ready for a later try.
  if (!FullScreenAd::Open(std::move(screen), std::move(events))) return;
  (rewarded ? s.rewardeds : s.interstitials)[adUnitId].shown = true;
  // Revenue is reported once per showing, as soon as the ad opens, whether or not it is later
  // watched to the end.
  if (rewarded) Raise(s.worker, s.events.rewardedRevenuePaid, 0, adUnitId, info);
  else Raise(s.worker, s.events.interstitialRevenuePaid, 0, adUnitId, info);
}

// These wrappers only choose the kind. An id loaded with LoadInterstitial is not ready for
// ShowRewardedAd, which then does nothing.
void MediationService::LoadInterstitial(const std::string& adUnitId) { LoadFullScreen(Kind::Interstitial, adUnitId); }
bool MediationService::IsInterstitialReady(const std::string& adUnitId) { return Ready(Kind::Interstitial, adUnitId); }
void MediationService::ShowInterstitial(const std::string& adUnitId) { ShowFullScreen(Kind::Interstitial, adUnitId); }
void MediationService::LoadRewardedAd(const std::string& adUnitId) { LoadFullScreen(Kind::Rewarded, adUnitId); }
bool MediationService::IsRewardedAdReady(const std::string& adUnitId) { return Ready(Kind::Rewarded, adUnitId); }
void MediationService::ShowRewardedAd(const std::string& adUnitId) { ShowFullScreen(Kind::Rewarded, adUnitId); }

}  // namespace ads_sdk
