#pragma once
// The one place through which the game shows ads: pacing, counting, memory and app-open rules in
// front of the two network adapters, and the reward callback handed back once. The first copy
// offers itself as a scene service and goes with the objects kept across loads; a later scene's
// copy finds it there and removes itself. Components reach it with AdsOrWarn (below).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_types.h"
#include "ads/ads_remote_settings.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"

class AdNetworkAdmob;
class AdNetworkAppLovin;
class FetchAdsRemoteSettings;

class AdsManager final : public Component {
  COMPONENT(AdsManager)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  using Callback = std::function<void()>;
  using OnAdnetworkInit = std::vector<std::function<void()>>;  // multicast; empty = nobody subscribed

  bool PersonalizedAds = true;
  bool IsForFamily = false;
  bool TestAds = false;
  Ref<AdNetworkAdmob> Admob;
  Ref<AdNetworkAppLovin> Applovin;
  Ref<FetchAdsRemoteSettings> RemoteSettings;
  std::string AppID;
  std::vector<std::string> BannerIDs, MrecIDs, InterstitialIDs, RewardedIDs, AppOpenIDs;
  std::string MaxBanner, MaxInterstitial, MaxRewarded;
  std::string MaxSDKKey;  // configuration; never logged
  BannerWidth BannerSize = BannerWidth::Full;
  AdPosition BannerPos = AdPosition::Bottom;
  AdPosition MrecPos = AdPosition::BottomLeft;
  std::string PrivacyPolicy;
  std::string MoreGames;
  Callback OnMaxBannerLoaded;
  Callback OnMaxBannerFailed;
  Callback OnRewardComplete;
  int InterstitialCount = 0;
  float InterstitialTimer = 0;
  int RewardedCount = 0;
  bool ReadyForAppOpen = false;
  float AppOpenTimer = 0;
  int NextAppOpenDelay = 5;
  float RamSize = -1;

  OnAdnetworkInit OnAdmobInitSuccess;     // run once the primary service has started
  OnAdnetworkInit OnApplovinInitSuccess;  // and once the mediation service has

  // The ads settings in force, read from the shipped asset and the store when first asked for (the
  // start-up or the first reader, whichever comes first) and kept for the run; a remote fetch
  // saves into them.
  AdsRemoteSettings& Settings();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void RepositionBanner(AdPosition pos, BannerWidth width);
  void ShowMREC();
  void HideMREC();
  void DestroyMREC();
  void RepositionMREC(AdPosition newPos);
  void HideAllBanners();
  void ResumeAllBanners();
  void ShowInterstitial(const std::string& placementName);
  void ShowInterstitial(Callback onReward, const std::string& placementName);
  void ShowInterstitial();
  void CheckInterstitialCount();
  void ResetInterstitialTime();
  void ExtendInterstitialTime();
  void ShowRewarded(Callback UserReward, const std::string& placementName);
  void CheckRewardedCount();
  void InvokeReward();
  void ShowAppOpen();
  void SetAppOpenAutoShow(bool value);
  void ExtendAppOpenTime();
  void VisitWebsite();
  // Opens an outside page in the phone's browser and says so with a short toast: the game itself
  // shows nothing of it, and a player who sees nothing happen taps again.
  static void OpenPage(const std::string& address);
  AdFormat InterstitialType() const;
  bool HasInterstitial() const;
  bool ReadyForNextInterstitial() const;
  bool HasRewarded() const;
  bool HasAnyRewarded() const;
  int MaxBannerPos() const;
  std::string RateUsLink() const;
  float Ram();
  static std::string GetAdvertisingID();  // empty when it cannot be read
  static bool VerifyAdvertID(const std::string& id);
  void Initialize_AdNetworks();
  void OnAppStateChanged(int state);  // any thread; 1 = foreground, 0 = background

 private:
  Coroutine AdsRoutine();
  Coroutine GestureWatch();

  void TryShowInterstitial();  // the interstitial rule, without the trace of a game call
  void PrepareInterstitial(Callback onReward, const std::string& placementName);
  void CountFullScreenAd(int& count, int showAfter);
  void InitializeMediationForMemory(float ram);
  void SetBannerSwapCallbacks();
  void ReportMemoryClass(float ram);
  void Trace(const char* op, AdFormat format, const std::string& placementName = {}) const;
  AdNetworkAdmob* Primary() const;      // null, with a warning, when the scene did not set it
  AdNetworkAppLovin* Mediation() const;

  bool adsStarted_ = false;  // Initialize_AdNetworks ran; a second call would start every SDK again
  std::optional<AdsRemoteSettings> settings_;  // none until first asked for
};

// The ads manager the asker's scene or the objects kept across loads offer; null, with a warning
// naming the caller, in a scene started without one, so that the ad call is skipped.
AdsManager* AdsOrWarn(const Component& asker, std::string_view caller);
// The settings of that manager; without one, with the same warning, the construction defaults
// (no rewarded offers, as there is nobody to show the ad).
const AdsRemoteSettings& AdsSettingsOrWarn(const Component& asker, std::string_view caller);
