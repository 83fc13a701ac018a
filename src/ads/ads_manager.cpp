/*
 * Decides whether, when and through which network the game shows an ad. Start-up is a coroutine
 * that waits for a connection and then starts the settings fetch, the primary network, analytics
 * and, if memory allows, mediation. A show request is traced, checked against the rules for its
 * format and offered to mediation first, then to the primary network; MREC and app-open ads use
 * the primary network alone. Two deadlines in game time, InterstitialTimer and AppOpenTimer, do
 * the pacing. Full-screen ads are counted to arm an app-open ad for a later resume, and
 * OnRewardComplete holds the pending reward from the request until InvokeReward takes it.
 */
#include "ads/ads_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "ads/ad_constants.h"
#include "ads/ad_event_trace.h"
#include "ads/ad_network_admob.h"
#include "ads/ad_network_applovin.h"
#include "ads/ads_remote_settings.h"
#include "ads/analytics_manager.h"
#include "ads/event_analytics_manager.h"
#include "ads/fetch_ads_remote_settings.h"
#include "ads/thread_dispatcher.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/advertising_id.h"
#include "platform/services/device.h"
#include "platform/services/game_analytics.h"
#include "platform/services/mobile_toast.h"

namespace {
constexpr const char* kFirstTimeHack = "FirstTimeHack";
constexpr const char* kStoreAppDetails = "https://store.example/apps/details?id=";
constexpr const char* kNoInternet = "Sorry, No Internet Connection!";
constexpr const char* kPageOpened = "The page opened in your browser.";
constexpr const char* kNullAdvertisingId = "00000000-0000-0000-0000-000000000000";
constexpr float kOfflineRetrySeconds = 15;
constexpr float kStartStepSeconds = 1;
constexpr int kForeground = 1;
constexpr float kGestureWatchSeconds = 10;
constexpr float kGestureHoldSeconds = 3;
constexpr int kGestureTouches = 2;  // more fingers than this

// The clock behind both pacing deadlines. They hold absolute game times, so a deadline of 0 has
// passed as soon as the clock has moved.
float GameTime() { return static_cast<float>(Time::time); }
}  // namespace

// ---- lifecycle ----

// The first copy offers itself and goes with the objects kept across loads (its service with it);
// a later scene's copy finds it there and removes itself.
void AdsManager::Awake() {
  // The check comes before anything is provided, so a duplicate never replaces the kept manager
  // and its counts, timers and pending reward.
  const AdsManager* kept = Service<AdsManager>();
  if (kept != nullptr && kept != this) {
    Destroy(gameObject());
    return;
  }
  gameObject()->scene()->Provide(*this);
  DontDestroyOnLoad(gameObject());
  Debug::SetLogEnabled(AdConstants::IsDebugBuild());
}

// The key is written and saved on the first launch whether or not the gesture watch starts, so a
// release build watches during that launch alone and needs multi-touch for it. A debug build
// watches on each launch, whatever the screen supports.
void AdsManager::Start() {
  const bool firstRun = !PlayerPrefs::HasKey(kFirstTimeHack);
  if (firstRun) {
    PlayerPrefs::SetInt(kFirstTimeHack, 1);
    PlayerPrefs::Save();
  }
  if ((firstRun && Device::supportsMultiTouch()) || AdConstants::IsDebugBuild()) StartCoroutine(GestureWatch());
}

void AdsManager::OnDestroy() {
  // The scene can be null here, hence the test. Withdrawing the service keeps later lookups from
  // finding a destroyed manager.
  if (Scene* scene = gameObject()->scene()) scene->Withdraw(*this);
}

// Acts on a resume, and only when a full-screen count has armed it. The flag is cleared first, so
// one arming gives one attempt even if ShowAppOpen then declines because of its timer or removed
// ads.
void AdsManager::OnApplicationPause(bool paused) {
  if (paused || !ReadyForAppOpen || gameObject()->destroying()) return;
  ReadyForAppOpen = false;
  OnAppStateChanged(kForeground);
}

// ---- start-up ----

void AdsManager::Initialize_AdNetworks() {
  if (adsStarted_) {
    Debug::LogWarning("AdsManager.Initialize_AdNetworks was called again; the ad networks are already starting");
    return;
  }
  adsStarted_ = true;
  Device::SetSleepTimeout(Device::kNeverSleep);
  // Must precede the network start-up: the adapters' SDK callbacks are queued on this dispatcher,
  // and so is the app-open request on a resume.
  ThreadDispatcher::Initialize();
  // Called for its effect: it loads the stored settings now, before the coroutine and the ad rules
  // read them.
  Settings();
  GameAnalytics::Initialize();
  StartCoroutine(AdsRoutine());
}

// Starts the services one after another with a second between them, rather than all in one frame.
// Offline it checks again every 15 s and nothing below the loop runs, so has-queries stay false
// until a connection is found. A missing adapter or settings object skips its own step and the
// rest go on.
Coroutine AdsManager::AdsRoutine() {
  while (!AdConstants::InternetAvailable()) co_await WaitRealtime{kOfflineRetrySeconds};
  co_await ::EndOfFrame{};  // the engine's awaitable, not the component callback
  if (FetchAdsRemoteSettings* fetch = RemoteSettings.get()) fetch->Initialize();
  else Debug::LogWarning("AdsManager has no RemoteSettings; the stored ads settings stay in force");
  // The settings fetch is not awaited. The memory rule further down uses whatever settings are in
  // force when it is reached, fetched or stored.
  co_await WaitRealtime{kStartStepSeconds};
  if (AdNetworkAdmob* admob = Primary()) admob->Initialize();
  co_await WaitRealtime{kStartStepSeconds};
  EventAnalyticsManager::Initialize();
  co_await WaitRealtime{kStartStepSeconds};
  const float ram = Ram();
  InitializeMediationForMemory(ram);
  // Set in the same step as the mediation start, with no wait between, so they are in place before
  // a queued banner callback can run.
  SetBannerSwapCallbacks();
  ReportMemoryClass(ram);
}

// Above 2 GB mediation always starts, from 1 to 2 GB only with ShowMediationOn2GB, below 1 GB
// never. A 2048 MB phone measures exactly 2.0 and so needs the switch, while 2049 MB rounds up to
// 2.1 and does not. When mediation is not started its isInitialized stays false, so the show
// methods fall through to the primary network.
void AdsManager::InitializeMediationForMemory(float ram) {
  // Mediation costs memory the smallest phones do not have.
  const bool enough = ram > 2 || (ram >= 1 && Settings().ShowMediationOn2GB);
  if (!enough) return;
  if (AdNetworkAppLovin* applovin = Mediation()) applovin->Initialize();
}

// At most one network's banner is on screen: a loaded mediation banner takes over from the primary
// one, and a failed one hands back to it.
void AdsManager::SetBannerSwapCallbacks() {
  // The primary banner's status is the condition: if the game has hidden its banners in the
  // meantime, a late mediation load must not put one back on screen.
  OnMaxBannerLoaded = [this] {
    AdNetworkAdmob* admob = Primary();
    AdNetworkAppLovin* applovin = Mediation();
    if (admob == nullptr || applovin == nullptr || !admob->banner.status) return;
    admob->HideBanner();
    applovin->ShowBanner();
  };
  // The mirror case: the primary banner comes back only if the mediation banner was meant to be
  // visible, so a failed load during HideAllBanners shows nothing.
  OnMaxBannerFailed = [this] {
    AdNetworkAdmob* admob = Primary();
    AdNetworkAppLovin* applovin = Mediation();
    if (admob == nullptr || applovin == nullptr || !applovin->bannerStatus) return;
    admob->ShowBanner();
    applovin->HideBanner();
  };
}

// Rounds up to whole gigabytes and caps at 8, which limits the label to nine values: 3.7 is
// reported as 4GB, 12 as 8GB.
void AdsManager::ReportMemoryClass(float ram) {
  const int gigabytes = std::clamp(static_cast<int>(std::ceil(ram)), 0, 8);
  const std::string memory = std::to_string(gigabytes) + "GB";
  AnalyticsManager::ReportCustomEvent(AnalyticsType::Extras, {"Ram", memory});
  GameAnalytics::NewDesignEvent(std::string(ToString(AnalyticsType::Extras)) + ":Ram:" + memory);
}

// The reference points into this manager and stays valid as long as it lives. The settings are
// loaded once, so a change saved into them is seen by later readers without a reload.
AdsRemoteSettings& AdsManager::Settings() {
  if (!settings_) settings_ = AdsRemoteSettings::Loaded();
  return *settings_;
}

// Measured once and kept in RamSize, where -1 means not measured yet. For 1900 MB the sum is
// (19000 + 1023) / 1024 = 19 tenths, so 1.9. A negative report counts as 0, which keeps mediation
// off.
float AdsManager::Ram() {
  if (RamSize != -1) return RamSize;
  int megabytes = Device::systemMemorySize();
  if (megabytes < 0) {
    Debug::LogWarning("The device reports " + std::to_string(megabytes) + " MB of memory; it counts as none");
    megabytes = 0;
  }
  // Gigabytes rounded up to one decimal in steps of 102.4 MB, in integers so 2048 MB is exactly 2.0.
  const long tenths = (static_cast<long>(megabytes) * 10 + 1023) / 1024;
  RamSize = static_cast<float>(tenths) / 10.0f;
  return RamSize;
}

// ---- banner and MREC ----

void AdsManager::ShowBanner() {
  // Traced before the removed-ads test, so refused requests appear in the trace too.
  Trace("request", AdFormat::Banner);
  if (AdConstants::AdsRemoved()) return;
  if (AdNetworkAppLovin* applovin = Mediation()) {
    if (applovin->bannerCreated && applovin->bannerLoaded) {
      applovin->ShowBanner();
      return;
    }
    // The banner can be created only once the service has reported its start. One that exists but
    // has not loaded is left alone, and the primary banner shows meanwhile.
    if (!applovin->bannerCreated && applovin->isInitialized) applovin->InitializeBannerAds();
  }
  // Until the mediation banner has loaded the primary one shows; the swap callbacks hand over.
  if (AdNetworkAdmob* admob = Primary()) admob->ShowBanner();
}

void AdsManager::HideBanner() {
  Trace("hide", AdFormat::Banner);
  if (AdNetworkAppLovin* applovin = Mediation()) applovin->HideBanner();
  if (AdNetworkAdmob* admob = Primary()) admob->HideBanner();
}

void AdsManager::DestroyBanner() {
  // The mediation banner is only hidden: it is kept loaded for the next ShowBanner.
  if (AdNetworkAppLovin* applovin = Mediation()) applovin->HideBanner();
  if (AdNetworkAdmob* admob = Primary()) admob->DestroyBanner();
}

void AdsManager::RepositionBanner(AdPosition pos, BannerWidth width) {
  // An unchanged place returns early and keeps the loaded banners. After a real change nothing is
  // on screen until ShowBanner is called, so a caller that wants the banner to stay visible must
  // call it.
  if (pos == BannerPos && width == BannerSize) return;
  BannerPos = pos;
  BannerSize = width;
  // Both are made anew at the new place by the next ShowBanner.
  if (AdNetworkAppLovin* applovin = Mediation()) applovin->DestroyBanner();
  if (AdNetworkAdmob* admob = Primary()) admob->DestroyBanner();
}

void AdsManager::ShowMREC() {
  Trace("request", AdFormat::MREC);
  if (AdConstants::AdsRemoved()) return;
  if (AdNetworkAdmob* admob = Primary()) admob->ShowMREC();
}

void AdsManager::HideMREC() {
  Trace("hide", AdFormat::MREC);
  if (AdNetworkAdmob* admob = Primary()) admob->HideMREC();
}

void AdsManager::DestroyMREC() {
  if (AdNetworkAdmob* admob = Primary()) admob->DestroyMREC();
}

void AdsManager::RepositionMREC(AdPosition newPos) {
  if (newPos == MrecPos) return;
  MrecPos = newPos;
  DestroyMREC();
}

void AdsManager::HideAllBanners() {
  Trace("hide", AdFormat::Banner);
  Trace("hide", AdFormat::MREC);
  if (AdNetworkAppLovin* applovin = Mediation()) {
    // Remembered before the hide, since bannerStatus is cleared below. The cleared status also
    // makes OnMaxBannerFailed return early, so a failed load cannot bring up the primary banner
    // while all are hidden.
    applovin->bannerWasActive = applovin->bannerStatus;
    applovin->HideBanner();
    applovin->bannerStatus = false;
  }
  if (AdNetworkAdmob* admob = Primary()) {
    admob->PauseBanner();
    admob->PauseMrec();
  }
}

void AdsManager::ResumeAllBanners() {
  if (AdNetworkAppLovin* applovin = Mediation(); applovin != nullptr && applovin->bannerWasActive) applovin->ShowBanner();
  AdNetworkAdmob* admob = Primary();
  if (admob == nullptr) return;
  admob->ResumeBanner();
  admob->ResumeMrec();
}

// ---- interstitial ----

void AdsManager::ShowInterstitial(const std::string& placementName) {
  Trace("request", AdFormat::Interstitial, placementName);
  AnalyticsManager::PlacementName = placementName;
  // Drops a reward left over from an earlier request; otherwise closing this plain interstitial
  // would pay it out.
  OnRewardComplete = nullptr;
  TryShowInterstitial();
}

void AdsManager::ShowInterstitial(Callback onReward, const std::string& placementName) {
  Trace("request", AdFormat::RewardedInt, placementName);
  PrepareInterstitial(std::move(onReward), placementName);
  TryShowInterstitial();
}

// Keeps the current placement name and pending reward, so the traced format depends on whether a
// reward is waiting.
void AdsManager::ShowInterstitial() {
  Trace("request", InterstitialType());
  TryShowInterstitial();
}

// An interstitial that stands in for a rewarded ad: not held back by pacing, rewarded on close.
void AdsManager::PrepareInterstitial(Callback onReward, const std::string& placementName) {
  AnalyticsManager::PlacementName = placementName;
  OnRewardComplete = std::move(onReward);
  // Lets ReadyForNextInterstitial pass at once. This has to happen before TryShowInterstitial,
  // which checks the timer and then sets it anew.
  InterstitialTimer = 0;
}

// The timer and the count move only when an ad is loaded and the pacing allows it, so a refused
// request costs the player no extra waiting and does not bring an app-open ad nearer.
void AdsManager::TryShowInterstitial() {
  if (AdConstants::AdsRemoved() || !HasInterstitial()) return;
  ExtendInterstitialTime();
  CheckInterstitialCount();
  // The true argument lets a network with nothing start a load for next time.
  AdNetworkAppLovin* applovin = Mediation();
  AdNetworkAdmob* admob = Primary();
  if (applovin != nullptr && applovin->HasInterstitial(true)) applovin->ShowInterstitial();
  else if (admob != nullptr && admob->HasInterstitial(true)) admob->ShowInterstitial();
}

void AdsManager::ResetInterstitialTime() { InterstitialTimer = 0; }

// With a NextInterstitialDelay of 30, a call at 100 s sets the deadline to 130 s, and the next
// interstitial is allowed once the clock is past it. The wait runs from the show, not from the
// close.
void AdsManager::ExtendInterstitialTime() {
  InterstitialTimer = GameTime() + static_cast<float>(Settings().NextInterstitialDelay);
}

// ---- rewarded ----

void AdsManager::ShowRewarded(Callback UserReward, const std::string& placementName) {
  Trace("request", AdFormat::Rewarded, placementName);
  // Returns before the callback and placement are touched, so an offline tap leaves an earlier
  // pending reward as it was.
  if (!AdConstants::InternetAvailable()) {
    MobileToast::Show(kNoInternet, true);
    return;
  }
  OnRewardComplete = UserReward;
  AnalyticsManager::PlacementName = placementName;
  if (AdNetworkAppLovin* applovin = Mediation(); applovin != nullptr && applovin->HasRewarded(true)) {
    // A rewarded ad also restarts the interstitial wait, so an interstitial does not follow
    // straight after it.
    ExtendInterstitialTime();
    CheckRewardedCount();
    applovin->ShowRewardedAd();
  } else if (AdNetworkAdmob* admob = Primary(); admob != nullptr && admob->HasRewarded(true)) {
    ExtendInterstitialTime();
    CheckRewardedCount();
    admob->ShowRewardedAd();
  } else {
    PrepareInterstitial(std::move(UserReward), placementName);
    TryShowInterstitial();
  }
}

void AdsManager::InvokeReward() {
  if (!OnRewardComplete) return;
  // Cleared before it runs: the reward is granted once even if it throws, and a callback that asks
  // for the next rewarded ad keeps the new one it set.
  Callback reward = std::move(OnRewardComplete);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  // InterstitialType and the test above rely on it being empty.
  OnRewardComplete = nullptr;
  reward();
}

// ---- app-open ----

// Every (showAfter + 1)-th full-screen ad clears the quiet time and arms an app-open ad for the
// next resume; the others start the quiet time.
void AdsManager::CountFullScreenAd(int& count, int showAfter) {
  // With showAfter 2 the first and second ads give counts 1 and 2 and start the quiet time; the
  // third gives 3, resets the count to 0 and arms the app-open ad. With showAfter 0 each ad arms
  // it.
  count += 1;
  if (count > showAfter) {
    count = 0;
    ReadyForAppOpen = true;
    AppOpenTimer = 0;
    return;
  }
  ExtendAppOpenTime();
}

void AdsManager::CheckInterstitialCount() {
  CountFullScreenAd(InterstitialCount, Settings().AppOpenAfterXInterstitials);
}

// Rewarded ads have their own count and limit; they do not add to the interstitial count.
void AdsManager::CheckRewardedCount() { CountFullScreenAd(RewardedCount, Settings().AppOpenAfterXRewarded); }

void AdsManager::OnAppStateChanged(int state) {
  if (state != kForeground) return;
  // May run on an SDK thread: only the queue is touched here.
  ThreadDispatcher::Enqueue([manager = Ref<AdsManager>(this)] {
    if (manager) manager->ShowAppOpen();
  });
}

void AdsManager::ShowAppOpen() {
  Trace("request", AdFormat::AppOpen);
  if (AdConstants::AdsRemoved() || IsForFamily) return;
  if (!(GameTime() > AppOpenTimer)) return;
  // Extended before the adapter is asked, so an attempt that finds no ad also starts the wait.
  // With the default delay of 5, an attempt at 100 s blocks others until the clock is past 105 s.
  ExtendAppOpenTime();
  if (AdNetworkAdmob* admob = Primary()) admob->ShowAppOpen();
}

void AdsManager::SetAppOpenAutoShow(bool value) {
  if (AdNetworkAdmob* admob = Primary()) admob->showAppOpenOnLoad = value;
}

void AdsManager::ExtendAppOpenTime() { AppOpenTimer = GameTime() + static_cast<float>(NextAppOpenDelay); }

// ---- queries ----

AdFormat AdsManager::InterstitialType() const { return OnRewardComplete ? AdFormat::RewardedInt : AdFormat::Interstitial; }

// Asks both networks with false, so this query never starts a load and can be polled. It answers
// false while an ad is loaded but the pacing still holds it back.
bool AdsManager::HasInterstitial() const {
  AdNetworkAppLovin* applovin = Mediation();
  AdNetworkAdmob* admob = Primary();
  const bool loaded = (applovin != nullptr && applovin->HasInterstitial(false)) || (admob != nullptr && admob->HasInterstitial(false));
  return loaded && ReadyForNextInterstitial();
}

bool AdsManager::ReadyForNextInterstitial() const { return GameTime() > InterstitialTimer; }

bool AdsManager::HasRewarded() const {
  AdNetworkAppLovin* applovin = Mediation();
  AdNetworkAdmob* admob = Primary();
  return (applovin != nullptr && applovin->HasRewarded(false)) || (admob != nullptr && admob->HasRewarded(false));
}

bool AdsManager::HasAnyRewarded() const {
  AdNetworkAppLovin* applovin = Mediation();
  AdNetworkAdmob* admob = Primary();
  if (HasRewarded()) return true;
  return (applovin != nullptr && applovin->HasInterstitial(false)) || (admob != nullptr && admob->HasInterstitial(false));
}

int AdsManager::MaxBannerPos() const {
  // The mediation SDK's codes: top left 0 ... bottom right 8, row by row.
  switch (BannerPos) {
    case AdPosition::Top: return 1;
    case AdPosition::Bottom: return 7;
    case AdPosition::TopLeft: return 0;
    case AdPosition::TopRight: return 2;
    case AdPosition::BottomLeft: return 6;
    case AdPosition::BottomRight: return 8;
    case AdPosition::Center: return 3;
  }
  // Reached only by a number outside the enumeration; it is placed at the bottom like the default
  // position.
  return 7;
}

// ---- outside links and the device ----

void AdsManager::VisitWebsite() {
  // Coming back from the browser is a resume; it must not greet the player with an app-open ad.
  ExtendAppOpenTime();
  if (PrivacyPolicy.empty()) {
    Debug::LogWarning("AdsManager.VisitWebsite: no PrivacyPolicy address is set in the scene");
    return;
  }
  OpenPage(PrivacyPolicy);
}

void AdsManager::OpenPage(const std::string& address) {
  Application::OpenURL(address);
  MobileToast::Show(kPageOpened, false);
}

std::string AdsManager::RateUsLink() const { return kStoreAppDetails + Application::identifier; }

// A failed read is logged and becomes an empty id, which VerifyAdvertID rejects, so callers need
// no handler of their own for it.
std::string AdsManager::GetAdvertisingID() {
  try {
    return AdvertisingId::Get();
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Error retrieving Advertising ID: ") + e.what());
    return {};
  }
}

bool AdsManager::VerifyAdvertID(const std::string& id) { return !id.empty() && id != kNullAdvertisingId; }

// ---- debug gesture ----

// Three or more fingers held for 3 s within the first 10 s of game time switch to debug mode.
Coroutine AdsManager::GestureWatch() {
  float watch = 0;
  float touchTime = 0;  // not reset when the fingers lift
  while (watch < 1) {
    // Counts the share of the ten seconds that has passed: a frame of 0.02 s adds 0.002, so the
    // watch ends after about 500 such frames.
    watch += Time::deltaTime / kGestureWatchSeconds;
    // Separate touches add up: two holds of 1.6 s make 3.2 s and pass the limit of 3.
    if (Input::touchCount() > kGestureTouches) touchTime += Time::deltaTime;
    if (touchTime > kGestureHoldSeconds) {
      AdConstants::SwitchToDebugMode();
      co_return;
    }
    co_await NextFrame{};
  }
}

// ---- helpers ----

void AdsManager::Trace(const char* op, AdFormat format, const std::string& placementName) const {
  TraceAdEvent(op, format, std::nullopt, placementName);
}

// The adapter is looked up at each use and may be null, so callers must test the result. The
// warning repeats with each call.
AdNetworkAdmob* AdsManager::Primary() const {
  AdNetworkAdmob* admob = Admob.get();
  if (admob == nullptr) Debug::LogWarning("AdsManager has no Admob adapter; primary-network ads are skipped");
  return admob;
}

AdNetworkAppLovin* AdsManager::Mediation() const {
  AdNetworkAppLovin* applovin = Applovin.get();
  if (applovin == nullptr) Debug::LogWarning("AdsManager has no Applovin adapter; mediation ads are skipped");
  return applovin;
}

// The strings are what scenes and scripts bind to, so renaming a method must leave its string
// unchanged or those bindings no longer find it.
void AdsManager::RegisterOperations() {
  Operations::Add("Initialize_AdNetworks", &AdsManager::Initialize_AdNetworks);
  Operations::Add("ShowBanner", &AdsManager::ShowBanner);
  Operations::Add("HideBanner", &AdsManager::HideBanner);
  Operations::Add("DestroyBanner", &AdsManager::DestroyBanner);
  Operations::Add("ShowMREC", &AdsManager::ShowMREC);
  Operations::Add("HideMREC", &AdsManager::HideMREC);
  Operations::Add("DestroyMREC", &AdsManager::DestroyMREC);
  Operations::Add("HideAllBanners", &AdsManager::HideAllBanners);
  Operations::Add("ResumeAllBanners", &AdsManager::ResumeAllBanners);
  // ShowInterstitial has three overloads; the cast picks the one that takes a placement name and
  // drops any pending reward.
  Operations::Add("ShowInterstitial", static_cast<void (AdsManager::*)(const std::string&)>(&AdsManager::ShowInterstitial));
  Operations::Add("ShowAppOpen", &AdsManager::ShowAppOpen);
  Operations::Add("SetAppOpenAutoShow", &AdsManager::SetAppOpenAutoShow);
  Operations::Add("ResetInterstitialTime", &AdsManager::ResetInterstitialTime);
  Operations::Add("ExtendInterstitialTime", &AdsManager::ExtendInterstitialTime);
  Operations::Add("ExtendAppOpenTime", &AdsManager::ExtendAppOpenTime);
  Operations::Add("VisitWebsite", &AdsManager::VisitWebsite);
}

AdsManager* AdsOrWarn(const Component& asker, std::string_view caller) {
  AdsManager* ads = asker.Service<AdsManager>();
  if (ads == nullptr) Debug::LogWarning(std::string(caller) + ": no AdsManager in the loaded scenes; the ad call is skipped");
  return ads;
}

const AdsRemoteSettings& AdsSettingsOrWarn(const Component& asker, std::string_view caller) {
  // Static, because the function returns a reference that must outlive the call.
  static const AdsRemoteSettings kWithoutAds;
  AdsManager* ads = asker.Service<AdsManager>();
  if (ads != nullptr) return ads->Settings();
  Debug::LogWarning(std::string(caller) + ": no AdsManager in the loaded scenes; the ads settings' defaults apply");
  return kWithoutAds;
}
