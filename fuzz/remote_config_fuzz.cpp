// A remote "AdsSettings" value of any bytes, as the fetch hands it over: it is either taken as a
// whole or the current settings stay.
#include "ads/ads_remote_settings.h"
#include "ads/fetch_ads_remote_settings.h"
#include "fuzz_quiet.h"
#include "platform/prefs/player_prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzQuiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PlayerPrefs::DeleteAll();
  AdsRemoteSettings::ResetInstance();
  FetchAdsRemoteSettings fetch;
  fetch.ParseData(FuzzText(data, size));
  AdsRemoteSettings::ResetInstance();
  AdsRemoteSettings::Instance();  // what was stored must load again
  return 0;
}
