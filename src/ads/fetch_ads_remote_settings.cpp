#include "ads/fetch_ads_remote_settings.h"

#include "platform/log/debug.h"

void FetchAdsRemoteSettings::Initialize() {
  Debug::Log("FetchAdsRemoteSettings: the remote-configuration service is not connected yet; the stored ads settings stay in force");
}
