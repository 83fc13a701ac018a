#include "ads/ads_operations.h"

#include "ads/ads_manager.h"
#include "ads/no_internet_popup.h"
#include "ads/rewarded_ad_adapter.h"
#include "ads/splash_popup.h"
#include "ads/test_ads.h"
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

  Operations::Add("Accept", &SplashPopup::Accept);
  Operations::Add("VisitWebsite", &SplashPopup::VisitWebsite);
  Operations::Add("Retry", &NoInternetPopup::Retry);
  Operations::Add("CallRewardedAd", &RewardedAdAdapter::CallRewardedAd);
  for (const auto& [name, operation] : {std::pair{"TestBanner", &TestAds::TestBanner}, {"TestMREC", &TestAds::TestMREC},
                                        {"TestInter", &TestAds::TestInter}, {"TestInter2", &TestAds::TestInter2},
                                        {"TestRewarded", &TestAds::TestRewarded}, {"HideBanner", &TestAds::HideBanner},
                                        {"DestroyBanner", &TestAds::DestroyBanner}, {"HideMREC", &TestAds::HideMREC},
                                        {"DestroyMREC", &TestAds::DestroyMREC}, {"TestAppOpen", &TestAds::TestAppOpen},
                                        {"ReloadScene", &TestAds::ReloadScene}})
    Operations::Add(name, operation);
}
