/*
 * Turns the shipped JSON file into one ad configuration, parsed on first use and shared from then
 * on. ApplyTo copies its ids into an ads manager, while the nested record is reached through
 * AdmobAdUnits::Defaults.
 */
#include "ads/ad_config.h"

#include "ads/ads_manager.h"
#include "platform/engine/assets.h"
#include "platform/json/json_record.h"
#include "platform/log/debug.h"

namespace {
constexpr const char* kFile = "ad-config.json";

AdConfig Read() {
  AdConfig config;
  const auto text = Assets::LoadText(kFile);
  if (!text) return config;  // LoadText has named the missing file
  const Json root = ParseJson(*text);
  std::optional<JsonError> error;
  // An empty error means success, so the nested record is read only after the top level was
  // accepted.
  if (root.is_discarded()) error = JsonError{"the text is not valid JSON"};
  else if (!(error = FromJsonOverwrite(root, config)) && root.contains("AdmobAdUnits"))
    error = FromJsonOverwrite(root["AdmobAdUnits"], config.AdmobDefaults);
  if (error) {
    Debug::LogWarning(std::string("The shipped ad configuration ") + kFile + " cannot be used (" + error->message +
                      "); no ad unit is configured");
    // A fresh object, not config: if only the nested record fails, the top-level ids already read
    // are dropped too.
    return AdConfig{};
  }
  return config;
}
}  // namespace

const AdConfig& AdConfig::Shipped() {
  // A failed read is kept as well: the file isn't tried again in this run.
  static const AdConfig config = Read();
  return config;
}

void AdConfig::ApplyTo(AdsManager& ads) const {
  ads.AppID = AppID;
  ads.BannerIDs = BannerIDs;
  ads.MrecIDs = MrecIDs;
  ads.InterstitialIDs = InterstitialIDs;
  ads.RewardedIDs = RewardedIDs;
  ads.AppOpenIDs = AppOpenIDs;
  ads.MaxBanner = MaxBanner;
  ads.MaxInterstitial = MaxInterstitial;
  ads.MaxRewarded = MaxRewarded;
  ads.MaxSDKKey = MaxSDKKey;
}

AdmobAdUnits AdmobAdUnits::Defaults() { return AdConfig::Shipped().AdmobDefaults; }
