#include "ads/no_internet_popup.h"

#include <exception>

#include "ads/ad_constants.h"
#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "platform/audio/audio_source.h"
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

void NoInternetPopup::OnEnable() {
  if (!subscribed_) {
    subscribed_ = true;
    SceneManager::AddActiveSceneChanged([](const std::string&, const std::string&) { OnActiveSceneChanged(); });
  }
  listening_.emplace_back(this);
}

void NoInternetPopup::OnDisable() {
  std::erase_if(listening_, [this](const Ref<NoInternetPopup>& popup) { return !popup || popup == this; });
}

void NoInternetPopup::OnActiveSceneChanged() {
  if (AdConstants::IsDebugBuild()) return;
  const auto popups = listening_;  // a check may show a panel, which may change the list
  for (const auto& popup : popups) {
    if (NoInternetPopup* target = popup.get()) target->CheckInternet();
  }
}

void NoInternetPopup::CheckInternet() {
  if (Time::realtimeSinceStartup < kQuietSeconds) return;
  if (!AdsRemoteSettings::Instance().ShowInternetPopup || AdConstants::InternetAvailable()) return;
  ShowPopup(true);
  if (AdsManager* ads = AdsManager::InstanceFor("NoInternetPopup.CheckInternet")) ads->HideAllBanners();
}

void NoInternetPopup::Retry() {
  if (!AdConstants::InternetAvailable()) {
    ShowToast();
    return;
  }
  ShowPopup(false);
  if (AdsManager* ads = AdsManager::InstanceFor("NoInternetPopup.Retry")) ads->ResumeAllBanners();
}

void NoInternetPopup::ShowPopup(bool value) {
  if (Popup) Popup->SetActive(value);
  else Debug::LogWarning("NoInternetPopup on " + gameObject()->Path() + " has no Popup to show");
  if (PauseTimeScale) Time::SetTimeScale(value ? 0.0f : 1.0f);
  if (MuteAudioListner) AudioSource::globalPause = value;
}

// An English phone is told; any other gets the system's Wi-Fi picker instead.
void NoInternetPopup::ShowToast() {
  try {
    if (Device::systemLanguage == kEnglish) MobileToast::Show(kNoInternet, false);
    else OpenWifiSettings();
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("NoInternetPopup: the Wi-Fi picker cannot be opened (") + e.what() + "); the toast is shown instead");
    MobileToast::Show(kNoInternet, false);
  }
}

void NoInternetPopup::OpenWifiSettings() { WifiPicker::Open(); }
