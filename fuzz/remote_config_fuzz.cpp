// A remote-configuration file of any bytes, as the fetch reads it, and each of its values, and the
// bytes themselves, as the "AdsSettings" value the fetch hands over: a value is either taken as a
// whole or the current settings stay.
#include <map>

#include "ads/ads_remote_settings.h"
#include "ads/fetch_ads_remote_settings.h"
#include "fuzz_quiet.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/remote_config.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStart();
  return 0;
}

namespace {
void TrySettings(const std::string& value) {
  PlayerPrefs::DeleteAll();
  AdsRemoteSettings settings = AdsRemoteSettings::Loaded();
  FetchAdsRemoteSettings::SaveInto(settings, value);
  AdsRemoteSettings::Loaded();  // what was stored must load again
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = FuzzText(data, size);
  std::map<std::string, std::string> values;
  if (!ads_sdk::RemoteConfig::ParseConfig(text, "remote.json", values)) {
    for (const auto& [key, value] : values) TrySettings(value);
  }
  TrySettings(text);
  return 0;
}
