#include "ads/app_open_adapter.h"

#include "ads/ad_constants.h"
#include "ads/ads_manager.h"

void AppOpenAdapter::Start() {
  if (!AdConstants::ShowAppOpenAfterwards()) return;  // the first query ever: a new player sees none
  if (AdsManager* ads = AdsOrWarn(*this, "AppOpenAdapter")) ads->SetAppOpenAutoShow(true);
}

void AppOpenAdapter::OnDisable() {
  if (AdsManager* ads = Service<AdsManager>()) ads->SetAppOpenAutoShow(false);
}
