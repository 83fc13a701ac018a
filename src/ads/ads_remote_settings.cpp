#include "ads/ads_remote_settings.h"

#include "platform/engine/assets.h"
#include "platform/json/json_record.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {
constexpr const char* kAssetFile = "RemoteSettings.json";  // the shipped asset "RemoteSettings"

// A missing or unreadable asset leaves the construction defaults, which are a working set too.
void ApplyShippedAsset(AdsRemoteSettings& settings) {
  const auto text = Assets::LoadText(kAssetFile);
  if (!text) return;  // LoadText has named the missing file
  if (auto error = FromJsonOverwrite(std::string_view(*text), settings)) {
    Debug::LogWarning(std::string("The shipped ads settings ") + kAssetFile + " cannot be used (" + error->message +
                      "); the built-in defaults stay in force");
  }
}

void StoreValues(const AdsRemoteSettings& settings) {
  PlayerPrefs::SetString(AdsRemoteSettings::prefsKey, ToJson(settings));
  PlayerPrefs::Save();
}
}  // namespace

AdsRemoteSettings AdsRemoteSettings::Loaded() {
  AdsRemoteSettings settings;
  ApplyShippedAsset(settings);
  settings.Load();
  return settings;
}

void AdsRemoteSettings::Load() {
  if (!PlayerPrefs::HasKey(prefsKey)) {
    StoreValues(*this);
  } else if (auto error = FromJsonOverwrite(std::string_view(PlayerPrefs::GetString(prefsKey)), *this)) {
    // Nothing of a bad text is applied; the current values take its place so the next run reads clean.
    Debug::LogWarning(std::string("Stored ads settings under ") + prefsKey + " cannot be read (" + error->message +
                      "); they are replaced by the current values");
    StoreValues(*this);
  }
  Debug::Log("Loaded RemoteSettings: \n\n" + PlayerPrefs::GetString(prefsKey));
}

void AdsRemoteSettings::Save(const std::string& json) {
  Debug::Log("Saved RemoteSettings: \n\n" + json);
  PlayerPrefs::SetString(prefsKey, json);
  PlayerPrefs::Save();
  Load();
}
