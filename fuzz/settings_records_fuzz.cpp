// Stored settings records of any bytes (a store edited or damaged outside the game): loading
// replaces what cannot be read and never fails.
#include "ads/admob_ad_units.h"
#include "ads/ads_remote_settings.h"
#include "fuzz_quiet.h"
#include "platform/json/json_record.h"
#include "platform/prefs/player_prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStart();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = FuzzText(data, size);
  PlayerPrefs::SetString(AdsRemoteSettings::prefsKey, text);
  AdsRemoteSettings::Loaded();
  AdmobAdUnits units;
  FromJsonOverwrite(std::string_view(text), units);
  return 0;
}
