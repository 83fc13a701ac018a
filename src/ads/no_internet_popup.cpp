/*
 * Checks the connection whenever the active scene changes and blocks play while it is missing.
 * CheckInternet and Retry are counterparts: the first shows the panel and hides the banners, the
 * second undoes both once the network is back. ShowPopup is their common switch for panel, game
 * time and audio.
 */
#include "ads/no_internet_popup.h"

#include <exception>

#include "ads/ad_constants.h"
#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/services/device.h"
#include "platform/services/mobile_toast.h"
#include "platform/services/wifi_picker.h"

namespace {
constexpr const char* kEnglish = "English";
constexpr const char* kNoInternet = "No Internet Connection!";
}  // namespace

// Listens while enabled: a disabled or destroyed panel ignores the change.
void NoInternetPopup::OnEnable() {
  // The flag is not cleared on disable, so enabling again reuses the first listener instead of
  // adding another.
  if (subscribed_) return;
  subscribed_ = true;
  SceneManager::AddActiveSceneChanged([self = Ref<NoInternetPopup>(this)](const std::string&, const std::string&) {
    NoInternetPopup* popup = self.get();
    if (popup == nullptr || !popup->isActiveAndEnabled() || AdConstants::IsDebugBuild()) return;
    popup->CheckInternet();
  });
}

void NoInternetPopup::CheckInternet() {
  // At 2.9 seconds the check is skipped; at exactly 3 it runs.
  if (Time::realtimeSinceStartup < kQuietSeconds) return;
  // The switch is tested first, so with the popup turned off the network is not queried.
  if (!AdsSettingsOrWarn(*this, "NoInternetPopup.CheckInternet").ShowInternetPopup || AdConstants::InternetAvailable()) return;
  ShowPopup(true);
  if (AdsManager* ads = AdsOrWarn(*this, "NoInternetPopup.CheckInternet")) ads->HideAllBanners();
}

void NoInternetPopup::Retry() {
  // Still offline: the panel, stopped time and paused audio stay as they are.
  if (!AdConstants::InternetAvailable()) {
    ShowToast();
    return;
  }
  ShowPopup(false);
  if (AdsManager* ads = AdsOrWarn(*this, "NoInternetPopup.Retry")) ads->ResumeAllBanners();
}

void NoInternetPopup::ShowPopup(bool value) {
  if (Popup) Popup->SetActive(value);
  else Debug::LogWarning("NoInternetPopup on " + gameObject()->Path() + " has no Popup to show");
  // Hiding sets the scale to 1, not to the value it had before the panel appeared.
  if (PauseTimeScale) Time::SetTimeScale(value ? 0.0f : 1.0f);
  if (MuteAudioListner) AudioSource::SetGlobalPause(value);
}

// An English phone is told; any other gets the system's Wi-Fi picker instead.
void NoInternetPopup::ShowToast() {
  try {
    if (Device::systemLanguage() == kEnglish) MobileToast::Show(kNoInternet, false);
    else OpenWifiSettings();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("NoInternetPopup: the Wi-Fi picker cannot be opened (") + e.what() + "); the toast is shown instead");
    MobileToast::Show(kNoInternet, false);
  }
}

void NoInternetPopup::OpenWifiSettings() { WifiPicker::Open(); }

void NoInternetPopup::RegisterOperations() {
  // Scenes and scripts look the operation up by this string, so changing it breaks their bindings.
  Operations::Add("Retry", &NoInternetPopup::Retry);
}
