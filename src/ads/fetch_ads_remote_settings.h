#pragma once
// Fetches the remote configuration during the ads start-up and stores the "AdsSettings" value as the
// shared ads settings (fields it names overwrite, the others stay). FetchAdmobAdUnits hears the same
// fetch. Texts that are not a settings object of the right types change nothing.
#include <string>

#include "platform/engine/component.h"
#include "platform/services/remote_config.h"

class AdsRemoteSettings;

class FetchAdsRemoteSettings : public Component {
  COMPONENT(FetchAdsRemoteSettings)
 public:
  static constexpr const char* kRemoteKey = "AdsSettings";

  struct userAttributes {};
  struct appAttributes {};

  bool hasInitialized = false;  // a fetch was started and its completion handler is registered

  void Initialize();
  void OnFetchCompleted(ads_sdk::ConfigResponse response);
  void ParseData(const std::string& data);  // into the settings of the ads manager
  // A text of the remote "AdsSettings" value saved into those settings, or, when it is no settings
  // object of the right types, nothing changed.
  static void SaveInto(AdsRemoteSettings& settings, const std::string& data);
  void OnDestroy() override;

 private:
  int listener_ = 0;
};
