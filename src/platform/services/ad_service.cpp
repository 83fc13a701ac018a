/*
 * Answers ad calls from the demand profile: a load is decided at once on the main thread, and its
 * result is scheduled on the worker for when the latency has passed. A banner load posts the
 * view's own state change back to the main thread, while a full-screen load hands over a new ad
 * object that ShowContent opens through FullScreenAd. Events of views and ads go through
 * AdService::Deliver, which drops them once their owner's shared alive flag is false. The
 * configuration, counters, app-state event and worker live in one Service per world.
 */
#include "platform/services/ad_service.h"

#include <cmath>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/services/ad_demand.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_worker.h"

namespace ads_sdk {
namespace {
constexpr const char* kNetwork = "Admob";
constexpr int kNoFill = 3;
constexpr int kAlreadyShown = 1;

// The world's service (a part of it, world.h).
struct Service {
  RequestConfiguration configuration;
  ServiceEvent<AppState> appStateChanged;
  int loadsStarted = 0;
  AdRequest lastRequest;
  bool watching = false;  // the app-state watcher is in the world's kept scene
  ServiceWorker worker;   // last: stopped first, before what its tasks were given goes
};

Service& TheService() { return World::Current().Part<Service>(); }
ServiceWorker& Worker() { return TheService().worker; }

AdValue PaidFor(const std::string& adUnitId) {
  const AdDemand demand = AdDemandProfile::For(adUnitId);
  // Rounded to the nearest millionth, since a cast alone would cut a product just under a whole
  // number down by one. The default revenue of 0.001 gives 1000 micros.
  return AdValue{static_cast<std::int64_t>(std::llround(demand.revenue * 1e6)), demand.currency};
}

// Decides the load on the main thread; the result reaches the caller from the worker after the latency.
bool DecideLoad(const std::string& adUnitId, const AdRequest& request, double& latency) {
  AdService::CountLoad(request);
  latency = AdDemandProfile::For(adUnitId).latency;
  return AdDemandProfile::NextLoadFills(adUnitId, AdService::IsTestUnit(adUnitId));
}

LoadAdError NoFill() { return LoadAdError{kNoFill, "No fill."}; }

// The service's own watch on the app's foreground and background, as the SDK's lifecycle observer.
class AppStateWatcher final : public Component {
  COMPONENT(AppStateWatcher)
 public:
  void OnApplicationPause(bool paused) override { AdService::NotifyAppState(paused); }
};
}  // namespace

AdSize AdSize::CurrentOrientationAnchoredAdaptive(int width) {
  if (width == kFullWidth) width = AdService::screenWidth;
  // Adaptive banners are about an eighth as high as wide, within the service's 50 to 90 dp.
  const bool portrait = AdService::orientation == ScreenOrientation::Portrait;
  // At full width 732 / 8 gives 91, cut to 90; a width of 600 gives 75, and 320 gives 40, raised
  // to 50.
  const int height = std::clamp(width / (portrait ? 6 : 8), 50, 90);
  return {width, height};
}

bool AdService::IsTestUnit(const std::string& adUnitId) {
  for (const char* id : {kTestBannerId, kTestInterstitialId, kTestRewardedId, kTestAppOpenId, kTestNativeId}) {
    if (adUnitId == id) return true;
  }
  return false;
}

void AdService::SetRequestConfiguration(RequestConfiguration configuration) { TheService().configuration = configuration; }
const RequestConfiguration& AdService::requestConfiguration() { return TheService().configuration; }
ServiceEvent<AppState>& AdService::AppStateChanged() { return TheService().appStateChanged; }
int AdService::loadsStarted() { return TheService().loadsStarted; }
const AdRequest& AdService::lastRequest() { return TheService().lastRequest; }

void AdService::CountLoad(const AdRequest& request) {
  Service& service = TheService();
  ++service.loadsStarted;
  service.lastRequest = request;
}

void AdService::Initialize(std::function<void(InitializationStatus)> completed) {
  Service& service = TheService();
  // One watcher per world however often Initialize is called, or each pause would be reported
  // several times. Every call still schedules its own completion.
  if (!service.watching) {
    service.watching = true;
    GameObject* object = GameObject::Create("AdService");
    object->AddComponent<AppStateWatcher>();
    DontDestroyOnLoad(object);
  }
  service.worker.Schedule(ServiceClock::Now() + initializeSeconds, [completed = std::move(completed)] {
    if (completed) completed(InitializationStatus{});
  });
}

void AdService::NotifyAppState(bool paused) {
  if (FullScreenAd::IsShowing()) return;  // the service's own ad, not the player leaving the app
  // Taken on the main thread, so the worker calls the listeners as they stood at the change.
  const auto listeners = AppStateChanged().Take();
  const AppState state = paused ? AppState::Background : AppState::Foreground;
  Worker().Schedule(ServiceClock::Now(), [listeners, state] { ServiceEvent<AppState>::Call(listeners, state); });
}

// An unset handler is dropped here, so callers can pass their event members unchecked. The flag is
// read when the task runs, not when it is scheduled, so a Destroy during the delay silences the
// event. The shared pointer keeps the flag valid after its owner has gone.
void AdService::Deliver(double delay, const std::shared_ptr<std::atomic<bool>>& alive, std::function<void()> event) {
  if (!event) return;
  Worker().Schedule(ServiceClock::Now() + delay, [alive, event = std::move(event)] {
    if (alive->load()) event();
  });
}

// ---- banner and MREC views ----

BannerView::BannerView(std::string adUnitId, AdSize size, Position position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

BannerView::~BannerView() { Destroy(); }

void BannerView::LoadAd(const AdRequest& request) {
  double latency = 0;
  const bool filled = DecideLoad(adUnitId_, request, latency);
  hasAd_ = false;
  impressionRecorded_ = false;
  // Copied now, so the worker does not read the view's members; a handler assigned after this call
  // misses this load.
  auto loaded = OnBannerAdLoaded;
  auto failed = OnBannerAdLoadFailed;
  AdService::Deliver(latency, alive_, [this, alive = alive_, filled, loaded, failed] {
    // The view's own state changes on the main thread; the game hears of it from here.
    ServiceClock::PostToMain([this, alive, filled] {
      // Checked again because the view may be destroyed between the post and this call, and
      // Arrived would then use a dead object.
      if (alive->load()) Arrived(filled);
    });
    if (filled && loaded) loaded();
    if (!filled && failed) failed(NoFill());
  });
}

void BannerView::Arrived(bool filled) {
  hasAd_ = filled;
  if (filled && visible_) RecordImpression();
}

void BannerView::Show() {
  visible_ = true;
  // An ad that arrived while the view was hidden is counted at its first showing; hiding and
  // showing again adds nothing until LoadAd clears the flag.
  if (hasAd_ && !impressionRecorded_) RecordImpression();
}

void BannerView::Hide() { visible_ = false; }

void BannerView::Destroy() {
  // Nothing sets the flag back, so a destroyed view reports no results even if LoadAd is called
  // again.
  alive_->store(false);
  visible_ = false;
  hasAd_ = false;
}

void BannerView::RecordImpression() {
  impressionRecorded_ = true;
  AdService::Deliver(0, alive_, OnAdImpressionRecorded);
  // PaidFor runs in the capture, on the main thread, because the demand profile may not be read
  // from the worker.
  if (auto paid = OnAdPaid) AdService::Deliver(0, alive_, [paid, value = PaidFor(adUnitId_)] { paid(value); });
}

// ---- full-screen ads ----

FullScreenContentAd::~FullScreenContentAd() { alive_->store(false); }

void FullScreenContentAd::Destroy() {
  destroyed_ = true;
  alive_->store(false);
}

template <class T>
void FullScreenContentAd::StartLoad(const std::string& adUnitId, const AdRequest& request,
                                    std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)> done) {
  double latency = 0;
  const bool filled = DecideLoad(adUnitId, request, latency);
  // The ad is made before the wait and handed over after it. No alive flag guards this callback,
  // as the game holds no ad to destroy yet.
  std::shared_ptr<T> ad = filled ? std::make_shared<T>(adUnitId) : nullptr;
  Worker().Schedule(ServiceClock::Now() + latency, [ad, done = std::move(done)] {
    if (!done) return;
    if (ad) done(ad, std::nullopt);
    else done(nullptr, NoFill());
  });
}

void FullScreenContentAd::ShowContent(std::function<void(Reward)> onReward) {
  if (!CanShowAd()) return Failed("The ad has already been shown or destroyed.");
  const AdDemand demand = AdDemandProfile::For(adUnitId_);
  FullScreenAd::Info info{kNetwork, format_, adUnitId_, demand.showSeconds, onReward ? demand.watchSeconds : -1};
  FullScreenAd::Events events;
  // Captures the flag and not this, so these events can fire after the ad object is gone; Deliver
  // then drops them.
  if (onReward) events.onReward = [alive = alive_, onReward] { AdService::Deliver(0, alive, [onReward] { onReward(Reward{}); }); };
  events.onClosed = [alive = alive_, closed = OnAdFullScreenContentClosed] { AdService::Deliver(0, alive, closed); };
  if (!FullScreenAd::Open(std::move(info), std::move(events))) return Failed("Another full-screen ad is on screen.");
  // Set only after Open succeeds: an ad refused because another was on screen can still be shown
  // later.
  shown_ = true;
  AdService::Deliver(0, alive_, OnAdFullScreenContentOpened);
  AdService::Deliver(0, alive_, OnAdImpressionRecorded);
  if (auto paid = OnAdPaid) AdService::Deliver(0, alive_, [paid, value = PaidFor(adUnitId_)] { paid(value); });
}

void FullScreenContentAd::Failed(const std::string& why) {
  if (auto failed = OnAdFullScreenContentFailed) AdService::Deliver(0, alive_, [failed, why] { failed(LoadAdError{kAlreadyShown, why}); });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  StartLoad<InterstitialAd>(adUnitId, request, std::move(done));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
  StartLoad<RewardedAd>(adUnitId, request, std::move(done));
}

void AppOpenAd::Load(const std::string& adUnitId, ScreenOrientation /*orientation*/, const AdRequest& request, LoadCallback done) {
  StartLoad<AppOpenAd>(adUnitId, request, std::move(done));
}

}  // namespace ads_sdk
