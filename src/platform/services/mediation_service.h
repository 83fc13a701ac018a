#pragma once
// Stand-in for the mediation ad service's SDK: the SDK key, initialisation with its notification, the
// age-restricted and consent flags, test devices, and one banner, one interstitial and one rewarded ad
// unit at a time per id with their events. Every call is made on the main thread; every event comes
// from the service's own worker thread after the unit's latency (ad-demand profile), so the game must
// queue its reactions for the main thread. With a registered test device every load fills.
// Each world has its own service (a part of it, with its worker thread and its listeners):
// destroying the world stops the worker and drops what it had not delivered yet.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/services/service_event.h"

namespace ads_sdk {

struct MediationWaterfallInfo {
  std::string TestName;
};
struct MediationAdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName;
  double Revenue = 0;  // US dollars
  MediationWaterfallInfo WaterfallInfo;
};
struct MediationErrorInfo {
  int Code = 0;
  std::string Message;
};
struct MediationReward {
  std::string Label = "coins";
  int Amount = 1;
};

class MediationService {
 public:
  static constexpr double initializeSeconds = 0.5;  // from InitializeSdk to its notification

  static void SetSdkKey(std::string key);
  static void SetIsAgeRestrictedUser(bool value);
  static void SetHasUserConsent(bool value);
  static void SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids);
  // Without an SDK key the service never reports itself initialised.
  static void InitializeSdk();
  static bool IsInitialized();

  static bool ageRestricted();
  static bool userConsent();
  static const std::vector<std::string>& testDevices();

  // Banner: created at a position code (top left 0 ... bottom right 8) and loading at once.
  static void CreateBanner(const std::string& adUnitId, int position);
  static void LoadBanner(const std::string& adUnitId);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static void DestroyBanner(const std::string& adUnitId);
  static void StartBannerAutoRefresh(const std::string& adUnitId);
  static void StopBannerAutoRefresh(const std::string& adUnitId);
  static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
  static void SetBannerBackgroundColor(const std::string& adUnitId, unsigned rgba);
  static void SetBannerWidth(const std::string& adUnitId, int width);

  static void LoadInterstitial(const std::string& adUnitId);
  static bool IsInterstitialReady(const std::string& adUnitId);
  static void ShowInterstitial(const std::string& adUnitId);
  static void LoadRewardedAd(const std::string& adUnitId);
  static bool IsRewardedAdReady(const std::string& adUnitId);
  static void ShowRewardedAd(const std::string& adUnitId);

  struct Banner {
    int position = 7;
    int width = -1;  // -1: the adaptive full width
    bool visible = false;
    bool autoRefresh = true;
    bool hasAd = false;
    bool revenuePaid = false;  // for the ad now loaded
    std::map<std::string, std::string> extras;
    unsigned background = 0;
    std::uint64_t generation = 0;  // of the load in flight or last arrived
  };
  static const Banner* FindBanner(const std::string& adUnitId);

  // The service's notifications, each a list of listeners (Events) kept in the current world's
  // service; the names below reach them as the SDK's event fields do:
  // MediationService::OnBannerAdLoadedEvent.Add(listener). Subscribe on the main thread; they are
  // called on the worker.
  struct Events {
    ServiceEvent<> sdkInitialized;
    ServiceEvent<std::string, MediationAdInfo> bannerLoaded;
    ServiceEvent<std::string, MediationErrorInfo> bannerLoadFailed;
    ServiceEvent<std::string, MediationAdInfo> bannerRevenuePaid;
    ServiceEvent<std::string, MediationAdInfo> interstitialLoaded;
    ServiceEvent<std::string, MediationErrorInfo> interstitialLoadFailed;
    ServiceEvent<std::string, MediationAdInfo> interstitialHidden;
    ServiceEvent<std::string, MediationAdInfo> interstitialRevenuePaid;
    ServiceEvent<std::string, MediationAdInfo> rewardedLoaded;
    ServiceEvent<std::string, MediationErrorInfo> rewardedLoadFailed;
    ServiceEvent<std::string, MediationAdInfo> rewardedHidden;
    ServiceEvent<std::string, MediationAdInfo> rewardedRevenuePaid;
    ServiceEvent<std::string, MediationReward, MediationAdInfo> rewardReceived;
  };
  template <auto Member>
  struct Event {
    using Listener = typename std::remove_reference_t<decltype(std::declval<Events&>().*Member)>::Listener;
    int Add(Listener listener) const { return Get().Add(std::move(listener)); }
    void Remove(int id) const { Get().Remove(id); }
    auto& Get() const { return WorldEvents().*Member; }
  };
  static constexpr Event<&Events::sdkInitialized> OnSdkInitializedEvent{};
  static constexpr Event<&Events::bannerLoaded> OnBannerAdLoadedEvent{};
  static constexpr Event<&Events::bannerLoadFailed> OnBannerAdLoadFailedEvent{};
  static constexpr Event<&Events::bannerRevenuePaid> OnBannerAdRevenuePaidEvent{};
  static constexpr Event<&Events::interstitialLoaded> OnInterstitialLoadedEvent{};
  static constexpr Event<&Events::interstitialLoadFailed> OnInterstitialLoadFailedEvent{};
  static constexpr Event<&Events::interstitialHidden> OnInterstitialHiddenEvent{};
  static constexpr Event<&Events::interstitialRevenuePaid> OnInterstitialAdRevenuePaidEvent{};
  static constexpr Event<&Events::rewardedLoaded> OnRewardedAdLoadedEvent{};
  static constexpr Event<&Events::rewardedLoadFailed> OnRewardedAdLoadFailedEvent{};
  static constexpr Event<&Events::rewardedHidden> OnRewardedAdHiddenEvent{};
  static constexpr Event<&Events::rewardedRevenuePaid> OnRewardedAdRevenuePaidEvent{};
  static constexpr Event<&Events::rewardReceived> OnRewardedAdReceivedRewardEvent{};

  static int loadsStarted();  // (tests)

 private:
  enum class Kind { Interstitial, Rewarded };
  struct FullScreen {
    double doneAt = -1;  // when the last load's result arrives
    bool filled = false;
    bool shown = false;
  };
  struct State;  // one world's service
  static State& S();
  static Events& WorldEvents();
  static void LoadFullScreen(Kind kind, const std::string& adUnitId);
  static bool Ready(Kind kind, const std::string& adUnitId);
  static void ShowFullScreen(Kind kind, const std::string& adUnitId);
  static void StartBannerLoad(const std::string& adUnitId);
  static void BannerArrived(const std::string& adUnitId, bool filled, std::uint64_t generation);
  static void PayBanner(const std::string& adUnitId, Banner& banner);
  static bool AlwaysFill();
  static MediationAdInfo InfoOf(const std::string& adUnitId);
};

}  // namespace ads_sdk
