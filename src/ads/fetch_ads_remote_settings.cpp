/*
 * Fetches remote settings and merges them into the ads manager's record. Initialize registers the
 * completion handler before it starts the fetch, so the result cannot arrive unheard. From there a
 * successful response passes through ParseData to SaveInto, which tests the text on a copy before
 * the real settings and the stored text are touched.
 */
#include "ads/fetch_ads_remote_settings.h"

#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "platform/json/json_record.h"
#include "platform/log/debug.h"

using ads_sdk::ConfigRequestStatus;
using ads_sdk::RemoteConfig;

namespace {
constexpr std::size_t kShortest = 3;  // "{}" and shorter say nothing

// Names the fields of the text that the settings do not have: a typo in the remote console.
void WarnUnknownFields(const Json& object) {
  // A throwaway record, needed only because Fields is a member that visits the names.
  AdsRemoteSettings known;
  for (const auto& item : object.items()) {
    const std::string& name = item.key();  // clang 14 cannot capture a structured binding
    bool found = false;
    known.Fields([&](const char* field, auto&) { found = found || name == field; });
    if (!found) Debug::LogWarning("Remote AdsSettings has an unknown field \"" + name + "\"; it is ignored");
  }
}
}  // namespace

void FetchAdsRemoteSettings::Initialize() {
  hasInitialized = true;
  // A repeated call starts another fetch but keeps the one handler, so a completion is not
  // processed twice.
  if (listener_ == 0) {
    Ref<FetchAdsRemoteSettings> self = this;
    listener_ = RemoteConfig::FetchCompleted().Add([self](ads_sdk::ConfigResponse response) {
      if (FetchAdsRemoteSettings* fetch = self.get()) fetch->OnFetchCompleted(response);
    });
  }
  RemoteConfig::FetchConfigs(RemoteConfig::UserAttributes{}, RemoteConfig::AppAttributes{});
}

void FetchAdsRemoteSettings::OnFetchCompleted(ads_sdk::ConfigResponse response) {
  if (response.requestStatus != ConfigRequestStatus::Success) return;
  ParseData(RemoteConfig::GetJson(kRemoteKey, "{}"));
}

void FetchAdsRemoteSettings::ParseData(const std::string& data) {
  if (AdsManager* ads = AdsOrWarn(*this, "FetchAdsRemoteSettings.ParseData")) SaveInto(ads->Settings(), data);
}

void FetchAdsRemoteSettings::SaveInto(AdsRemoteSettings& settings, const std::string& data) {
  if (data.size() < kShortest) return;
  // Checked before it is stored: a bad text would otherwise replace good stored settings.
  const Json parsed = ParseJson(data);
  // The trial takes the overwrite first and is then discarded; text where NextInterstitialDelay
  // needs a number stops here.
  AdsRemoteSettings trial = settings;
  if (parsed.is_discarded() || !parsed.is_object()) {
    Debug::LogWarning("Remote AdsSettings is not a JSON object; the current ads settings stay");
    return;
  }
  if (auto error = FromJsonOverwrite(parsed, trial)) {
    Debug::LogWarning("Remote AdsSettings cannot be used (" + error->message + "); the current ads settings stay");
    return;
  }
  WarnUnknownFields(parsed);
  // Save stores the fetched text itself, not the merged record. Fields it omits keep their current
  // values in this run, and in the next run come from the shipped asset or the defaults.
  settings.Save(data);
}

void FetchAdsRemoteSettings::OnDestroy() {
  if (hasInitialized && listener_ != 0) RemoteConfig::FetchCompleted().Remove(listener_);
  listener_ = 0;
}
