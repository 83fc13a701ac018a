/*
 * Brings ad unit ids from the player prefs or a remote fetch into the ads manager. The start path
 * loads the stored record after one delay and hands it over after a second one; a successful fetch
 * saves and hands over its ids at once. Both paths share RemoteAdUnits, and Save keeps it and the
 * stored record equal, so the next run starts from the last accepted fetch.
 */
#include "ads/fetch_admob_ad_units.h"

#include "ads/ads_manager.h"
#include "platform/json/json_record.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

using ads_sdk::ConfigRequestStatus;
using ads_sdk::RemoteConfig;

namespace {
constexpr std::size_t kShortest = 3;  // "{}" and shorter say nothing
constexpr float kLoadDelay = 1.0f;
constexpr float kSetDelay = 0.2f;

// Element 0 of one id list; a list the scene left empty gets one.
void SetFirst(std::vector<std::string>& ids, const std::string& id) {
  // Only the first id is replaced; further ids in the list stay.
  if (ids.empty()) ids.push_back(id);
  else ids[0] = id;
}
}  // namespace

void FetchAdmobAdUnits::OnEnable() {
  // A nonzero id means a handler is registered, so a repeated enable does not add a second one.
  if (listener_ != 0) return;
  Ref<FetchAdmobAdUnits> self = this;
  listener_ = RemoteConfig::FetchCompleted().Add([self](ads_sdk::ConfigResponse response) {
    if (FetchAdmobAdUnits* units = self.get()) units->OnFetchCompleted(response);
  });
}

void FetchAdmobAdUnits::OnDisable() {
  RemoteConfig::FetchCompleted().Remove(listener_);
  listener_ = 0;
}

void FetchAdmobAdUnits::Start() { StartCoroutine(LoadAndSet()); }

// A fetch may finish during either wait. Before Load, its saved record is what Load reads; after
// Load, SetIDs hands over the fetched ids again.
Coroutine FetchAdmobAdUnits::LoadAndSet() {
  co_await Wait{kLoadDelay};
  Load();
  co_await Wait{kSetDelay};
  SetIDs();
}

void FetchAdmobAdUnits::Load() {
  if (!PlayerPrefs::HasKey(AdUnitsKey)) {
    Save(AdmobAdUnits::Defaults());
    return;
  }
  // Parsed into a local record, so a failed read never leaves RemoteAdUnits half filled.
  AdmobAdUnits stored;
  if (auto error = FromJsonOverwrite(std::string_view(PlayerPrefs::GetString(AdUnitsKey)), stored)) {
    // A record that cannot be read would leave every format without ids: the defaults take its place.
    Debug::LogWarning(std::string("The stored ") + AdUnitsKey + " record cannot be read (" + error->message +
                      "); the default ad units replace it");
    Save(AdmobAdUnits::Defaults());
    return;
  }
  RemoteAdUnits = stored;
}

void FetchAdmobAdUnits::Save(const AdmobAdUnits& value) {
  RemoteAdUnits = value;
  PlayerPrefs::SetString(AdUnitsKey, ToJson(value));
  PlayerPrefs::Save();
}

void FetchAdmobAdUnits::OnFetchCompleted(ads_sdk::ConfigResponse response) {
  if (response.requestStatus != ConfigRequestStatus::Success) return;
  // A missing key yields "{}", two characters, which the length check below drops.
  const std::string text = RemoteConfig::GetJson(AdUnitsKey, "{}");
  if (text.size() < kShortest) return;
  AdmobAdUnits fetched;  // fields the text does not name stay without an id
  if (auto error = FromJsonOverwrite(std::string_view(text), fetched)) {
    Debug::LogWarning(std::string("Remote ") + AdUnitsKey + " cannot be used (" + error->message + "); the current ad units stay");
    return;
  }
  // The record is replaced whole, not merged with the current ids, so a remote text has to name
  // each id that should remain in use.
  Save(fetched);
  SetIDs();
}

void FetchAdmobAdUnits::SetIDs() {
  AdsManager* ads = Service<AdsManager>();
  if (ads == nullptr) {
    Debug::LogWarning("FetchAdmobAdUnits has no AdsManager to give its ad units to");
    return;
  }
  SetFirst(ads->MrecIDs, RemoteAdUnits.MrecID);
  SetFirst(ads->AppOpenIDs, RemoteAdUnits.AppOpenID);
  SetFirst(ads->BannerIDs, RemoteAdUnits.BannerID);
  SetFirst(ads->RewardedIDs, RemoteAdUnits.RewardedID);
  SetFirst(ads->InterstitialIDs, RemoteAdUnits.InterstitialID);
}
