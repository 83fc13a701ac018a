#include "ads/ads_operations.h"

#include "ads/ads_manager.h"
#include "platform/engine/operations.h"

void RegisterAdsOperations() {
  Operations::Add("Initialize_AdNetworks", &AdsManager::Initialize_AdNetworks);
  Operations::Add("ShowBanner", &AdsManager::ShowBanner);
  Operations::Add("HideBanner", &AdsManager::HideBanner);
  Operations::Add("DestroyBanner", &AdsManager::DestroyBanner);
  Operations::Add("ShowMREC", &AdsManager::ShowMREC);
  Operations::Add("HideMREC", &AdsManager::HideMREC);
  Operations::Add("DestroyMREC", &AdsManager::DestroyMREC);
  Operations::Add("HideAllBanners", &AdsManager::HideAllBanners);
  Operations::Add("ResumeAllBanners", &AdsManager::ResumeAllBanners);
  Operations::Add("ShowInterstitial", static_cast<void (AdsManager::*)(const std::string&)>(&AdsManager::ShowInterstitial));
  Operations::Add("ShowAppOpen", &AdsManager::ShowAppOpen);
  Operations::Add("SetAppOpenAutoShow", &AdsManager::SetAppOpenAutoShow);
  Operations::Add("ResetInterstitialTime", &AdsManager::ResetInterstitialTime);
  Operations::Add("ExtendInterstitialTime", &AdsManager::ExtendInterstitialTime);
  Operations::Add("ExtendAppOpenTime", &AdsManager::ExtendAppOpenTime);
  Operations::Add("VisitWebsite", &AdsManager::VisitWebsite);
}
