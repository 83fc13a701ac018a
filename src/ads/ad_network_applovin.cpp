#include "ads/ad_network_applovin.h"

#include "platform/log/debug.h"

void AdNetworkAppLovin::Initialize() {
  Debug::Log("AdNetworkAppLovin: the mediation ad service is not connected yet; no ads will load");
}

bool AdNetworkAppLovin::HasInterstitial(bool /*doRequest*/) { return false; }

bool AdNetworkAppLovin::HasRewarded(bool /*doRequest*/) { return false; }

// Nothing is ever loaded, so there is nothing to show and no banner to create.
void AdNetworkAppLovin::ShowInterstitial() {}
void AdNetworkAppLovin::ShowRewardedAd() {}
void AdNetworkAppLovin::InitializeBannerAds() {}

void AdNetworkAppLovin::ShowBanner() { BannerStatus = true; }

void AdNetworkAppLovin::HideBanner() {
  if (!isInitialized) return;
  BannerStatus = false;
}

void AdNetworkAppLovin::DestroyBanner() {
  BannerStatus = false;
  BannerLoaded = false;
  LoadingBanner = false;
  BannerCreated = false;
}
