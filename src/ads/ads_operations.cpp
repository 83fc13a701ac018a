/*
 * Calls the RegisterOperations of five classes in turn, so another class with named operations
 * needs its own line here.
 */
#include "ads/ads_operations.h"

#include "ads/ads_manager.h"
#include "ads/no_internet_popup.h"
#include "ads/rewarded_ad_adapter.h"
#include "ads/splash_popup.h"
#include "ads/test_ads.h"

void RegisterAdsOperations() {
  AdsManager::RegisterOperations();
  SplashPopup::RegisterOperations();
  NoInternetPopup::RegisterOperations();
  RewardedAdAdapter::RegisterOperations();
  TestAds::RegisterOperations();
}
