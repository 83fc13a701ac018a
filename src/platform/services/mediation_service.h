#pragma once
// Stand-in for the mediation ad service's SDK: the SDK key, initialisation with its notification, the
// age-restricted and consent flags, test devices, and one banner, one interstitial and one rewarded ad
// unit at a time per id with their events. Every call is made on the main thread; every event comes
// from the service's own worker thread after the unit's latency (ad-demand profile), so the game must
// queue its reactions for the main thread. With a registered test device every load fills.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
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
  static inline double initializeSeconds = 0.5;

  static void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  static void SetIsAgeRestrictedUser(bool value) { ageRestricted_ = value; }
  static void SetHasUserConsent(bool value) { userConsent_ = value; }
  static void SetTestDeviceAdvertisingIdentifiers(std::vector<std::string> ids) { testDevices_ = std::move(ids); }
  // Without an SDK key the service never reports itself initialised.
  static void InitializeSdk();
  static bool IsInitialized() { return initialized_; }

  static bool ageRestricted() { return ageRestricted_; }
  static bool userConsent() { return userConsent_; }
  static const std::vector<std::string>& testDevices() { return testDevices_; }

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

  // Events. Subscribe on the main thread; they are called on the worker.
  static inline ServiceEvent<> OnSdkInitializedEvent;
  static inline ServiceEvent<std::string, MediationAdInfo> OnBannerAdLoadedEvent;
  static inline ServiceEvent<std::string, MediationErrorInfo> OnBannerAdLoadFailedEvent;
  static inline ServiceEvent<std::string, MediationAdInfo> OnBannerAdRevenuePaidEvent;
  static inline ServiceEvent<std::string, MediationAdInfo> OnInterstitialLoadedEvent;
  static inline ServiceEvent<std::string, MediationErrorInfo> OnInterstitialLoadFailedEvent;
  static inline ServiceEvent<std::string, MediationAdInfo> OnInterstitialHiddenEvent;
  static inline ServiceEvent<std::string, MediationAdInfo> OnInterstitialAdRevenuePaidEvent;
  static inline ServiceEvent<std::string, MediationAdInfo> OnRewardedAdLoadedEvent;
  static inline ServiceEvent<std::string, MediationErrorInfo> OnRewardedAdLoadFailedEvent;
  static inline ServiceEvent<std::string, MediationAdInfo> OnRewardedAdHiddenEvent;
  static inline ServiceEvent<std::string, MediationAdInfo> OnRewardedAdRevenuePaidEvent;
  static inline ServiceEvent<std::string, MediationReward, MediationAdInfo> OnRewardedAdReceivedRewardEvent;

  static int loadsStarted() { return loadsStarted_; }  // (tests)
  static void Reset();  // its scheduled work goes with ServiceClock::Reset

 private:
  enum class Kind { Interstitial, Rewarded };
  struct FullScreen {
    double doneAt = -1;  // when the last load's result arrives
    bool filled = false;
    bool shown = false;
  };
  static void LoadFullScreen(Kind kind, const std::string& adUnitId);
  static bool Ready(Kind kind, const std::string& adUnitId);
  static void ShowFullScreen(Kind kind, const std::string& adUnitId);
  static void StartBannerLoad(const std::string& adUnitId);
  static void BannerArrived(const std::string& adUnitId, bool filled, std::uint64_t generation);
  static void PayBanner(const std::string& adUnitId, Banner& banner);
  static bool AlwaysFill();
  static MediationAdInfo InfoOf(const std::string& adUnitId);

  static inline std::string sdkKey_;
  static inline bool ageRestricted_ = false;
  static inline bool userConsent_ = false;
  static inline bool initialized_ = false;
  static inline std::vector<std::string> testDevices_;
  static inline std::map<std::string, Banner> banners_;
  static inline std::map<std::string, FullScreen> interstitials_, rewardeds_;
  static inline std::uint64_t generation_ = 0;  // tells a destroyed or reloaded banner's late results apart
  static inline int loadsStarted_ = 0;
};

}  // namespace ads_sdk
