#pragma once
// Keeps the primary network's ad unit ids: the record stored under "AdmobSettings" (or the defaults)
// at start, replaced by each successful remote fetch, and written into element 0 of the ads
// manager's five id lists. It hears the fetch that FetchAdsRemoteSettings starts.
#include <string>

#include "ads/admob_ad_units.h"
#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/services/remote_config.h"

class FetchAdmobAdUnits : public Component {
  COMPONENT(FetchAdmobAdUnits)
 public:
  static constexpr const char* AdUnitsKey = "AdmobSettings";

  AdmobAdUnits RemoteAdUnits;  // the current ids

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OnFetchCompleted(ads_sdk::ConfigResponse response);
  void Load();
  void Save(const AdmobAdUnits& value);
  void SetIDs();

 private:
  Coroutine LoadAndSet();
  int listener_ = 0;
};
