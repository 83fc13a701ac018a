/*
 * Keeps the ad switches as integer flags in the preference store and picks the test unit id for a
 * format. A flag counts as set only when its stored value is exactly 1; a missing key reads as 0.
 */
#include "ads/ad_constants.h"

#include "platform/engine/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/ad_service.h"
#include "platform/services/device.h"
#include "platform/services/mobile_toast.h"

namespace {
constexpr const char* kRemoveAds = "RemoveAds";
constexpr const char* kPrivacyPolicy = "PrivacyPolicy";
constexpr const char* kDevMode = "DevMode";
constexpr const char* kShowAppOpen = "ShowAppOpen";

bool StoredFlag(const char* key) { return PlayerPrefs::GetInt(key, 0) == 1; }
}  // namespace

bool AdConstants::InternetAvailable() { return Device::internetReachability() != NetworkReachability::NotReachable; }

bool AdConstants::AdsRemoved() { return StoredFlag(kRemoveAds); }

bool AdConstants::PolicyAccepted() { return StoredFlag(kPrivacyPolicy); }

void AdConstants::AcceptPolicy() {
  PlayerPrefs::SetInt(kPrivacyPolicy, 1);
  PlayerPrefs::Save();
}

bool AdConstants::IsDebugBuild() { return Application::isDebugBuild || StoredFlag(kDevMode); }

// The key's presence is the answer, not its value: the first call finds nothing, stores the key
// and returns false, and later calls return true. Asking changes the state, so a call made just to
// look uses up the first answer.
bool AdConstants::ShowAppOpenAfterwards() {
  if (PlayerPrefs::HasKey(kShowAppOpen)) return true;
  PlayerPrefs::SetInt(kShowAppOpen, 1);
  return false;
}

void AdConstants::SwitchToDebugMode() {
  // Outside a debug build this takes two runs: the first call stores DevMode and quits, and a call
  // in the next run passes this test and stores RemoveAds.
  if (IsDebugBuild()) {
    PlayerPrefs::SetInt(kRemoveAds, 1);
    MobileToast::Show("Ads Removed", false);
    PlayerPrefs::Save();
    return;
  }
  PlayerPrefs::SetInt(kDevMode, 1);
  MobileToast::Show("Debug Mode Enabled", false);
  PlayerPrefs::Save();
  // The logger switch and the armed gesture are read at start-up, so debug mode begins with the next run.
  Application::Quit();
}

std::string AdConstants::GetAdmobTestID(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
    case AdFormat::MREC: return ads_sdk::AdService::kTestBannerId;
    case AdFormat::Interstitial: return ads_sdk::AdService::kTestInterstitialId;
    case AdFormat::Rewarded: return ads_sdk::AdService::kTestRewardedId;
    case AdFormat::AppOpen: return ads_sdk::AdService::kTestAppOpenId;
    case AdFormat::NativeAd: return ads_sdk::AdService::kTestNativeId;
    case AdFormat::RewardedInt: break;
  }
  return {};
}
