#pragma once
// Stand-in for the primary ad service's SDK: initialisation, the request configuration, requests
// with extras, banner and MREC views, interstitial, rewarded and app-open ads, and the app-state
// notification. Every call is made on the main thread; every callback and event comes later from
// the service's own worker thread (after the unit's latency from the ad-demand profile), so the
// game must queue its reactions for the main thread. The published test ad units always fill.
// Each world has its own service (a part of it, with its worker thread): destroying the world stops
// the worker and drops what it had not delivered yet.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/service_event.h"

namespace ads_sdk {

enum class AppState { Background = 0, Foreground = 1 };
enum class ScreenOrientation { Portrait = 0, LandscapeLeft = 1, LandscapeRight = 2 };
// The service's ad positions.
enum class Position { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

struct InitializationStatus {
  bool ready = true;
};
struct RequestConfiguration {
  bool tagForUnderAgeOfConsent = false;
};
struct AdRequest {
  std::map<std::string, std::string> extras;  // "npa" = "1" asks for non-personalised ads
};
struct AdValue {
  std::int64_t valueMicros = 0;  // millionths of the currency unit
  std::string currencyCode;
};
struct LoadAdError {
  int code = 0;
  std::string message;
};
struct Reward {
  std::string type = "coins";
  double amount = 1;
};

struct AdSize {
  int width = 320;
  int height = 50;
  static constexpr int kFullWidth = -1;  // the width of the screen
  static AdSize MediumRectangle() { return {300, 250}; }
  // The anchored adaptive banner for the current screen orientation at that width in dp.
  static AdSize CurrentOrientationAnchoredAdaptive(int width);
};

class AdService {
 public:
  // The service's published sample ad units, one per format.
  static constexpr const char* kTestBannerId = "ca-app-pub-0000000000000000/1000000001";
  static constexpr const char* kTestInterstitialId = "ca-app-pub-0000000000000000/1000000002";
  static constexpr const char* kTestRewardedId = "ca-app-pub-0000000000000000/1000000003";
  static constexpr const char* kTestAppOpenId = "ca-app-pub-0000000000000000/1000000004";
  static constexpr const char* kTestNativeId = "ca-app-pub-0000000000000000/1000000005";
  static bool IsTestUnit(const std::string& adUnitId);

  // The phone's screen as the service sees it.
  static constexpr ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
  static constexpr int screenWidth = 732;  // dp

  static constexpr double initializeSeconds = 0.5;  // from Initialize to its completion callback

  static void Initialize(std::function<void(InitializationStatus)> completed);
  static void SetRequestConfiguration(RequestConfiguration configuration);
  static const RequestConfiguration& requestConfiguration();
  // Foreground and background of the app, not the service's own full-screen ads.
  static ServiceEvent<AppState>& AppStateChanged();

  static int loadsStarted();              // every load of every format (tests)
  static const AdRequest& lastRequest();  // (tests)

  // Used by the ads and the app-state watcher.
  static void Deliver(double delay, const std::shared_ptr<std::atomic<bool>>& alive, std::function<void()> event);
  static void NotifyAppState(bool paused);
  static void CountLoad(const AdRequest& request);
};

// A banner or MREC view. It appears when its ad has loaded while it is shown; each load that reaches
// the screen records one impression and pays once.
class BannerView {
 public:
  BannerView(std::string adUnitId, AdSize size, Position position);
  ~BannerView();
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  std::function<void()> OnBannerAdLoaded;
  std::function<void(LoadAdError)> OnBannerAdLoadFailed;
  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  const std::string& adUnitId() const { return adUnitId_; }
  AdSize size() const { return size_; }
  Position position() const { return position_; }
  bool visible() const { return visible_; }
  bool hasAd() const { return hasAd_; }

 private:
  void Arrived(bool filled);
  void RecordImpression();

  std::string adUnitId_;
  AdSize size_;
  Position position_;
  bool visible_ = true;  // a new view shows as soon as its ad loads
  bool hasAd_ = false;
  bool impressionRecorded_ = false;
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

// What interstitial, rewarded and app-open ads share: an ad object handed over by a successful load,
// shown once, with its full-screen events.
class FullScreenContentAd {
 public:
  virtual ~FullScreenContentAd();

  std::function<void(AdValue)> OnAdPaid;
  std::function<void()> OnAdImpressionRecorded;
  std::function<void()> OnAdFullScreenContentOpened;
  std::function<void()> OnAdFullScreenContentClosed;
  std::function<void(LoadAdError)> OnAdFullScreenContentFailed;

  bool CanShowAd() const { return !shown_ && !destroyed_; }
  void Destroy();
  const std::string& adUnitId() const { return adUnitId_; }

 protected:
  FullScreenContentAd(std::string adUnitId, const char* format) : adUnitId_(std::move(adUnitId)), format_(format) {}
  void ShowContent(std::function<void(Reward)> onReward);
  // Starts a load of the unit; the callback runs on the worker with the ad or the error.
  template <class T>
  static void StartLoad(const std::string& adUnitId, const AdRequest& request,
                        std::function<void(std::shared_ptr<T>, std::optional<LoadAdError>)> done);

 private:
  void Failed(const std::string& why);
  std::string adUnitId_;
  const char* format_;
  bool shown_ = false;
  bool destroyed_ = false;
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

class InterstitialAd : public FullScreenContentAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  explicit InterstitialAd(std::string adUnitId) : FullScreenContentAd(std::move(adUnitId), "Interstitial") {}
  void Show() { ShowContent(nullptr); }
};

class RewardedAd : public FullScreenContentAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
  explicit RewardedAd(std::string adUnitId) : FullScreenContentAd(std::move(adUnitId), "Rewarded") {}
  // The handler runs on the worker once the ad has been watched for its watch time.
  void Show(std::function<void(Reward)> onUserEarnedReward) { ShowContent(std::move(onUserEarnedReward)); }
};

class AppOpenAd : public FullScreenContentAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
  static void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request, LoadCallback done);
  explicit AppOpenAd(std::string adUnitId) : FullScreenContentAd(std::move(adUnitId), "AppOpen") {}
  void Show() { ShowContent(nullptr); }
};

}  // namespace ads_sdk
