#include "ads/ad_network_admob.h"

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"

void AdNetworkAdmob::Awake() {
  // A later scene's copy (removed with its duplicate ads manager) must not replace the kept adapter.
  if (gameObject()->destroying()) return;
  if (!instance || instance->gameObject()->destroying()) instance = this;
}

void AdNetworkAdmob::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AdNetworkAdmob::Initialize() {
  Debug::Log("AdNetworkAdmob: the primary ad service is not connected yet; no ads will load");
}

bool AdNetworkAdmob::HasInterstitial(bool /*doRequest*/) { return false; }

bool AdNetworkAdmob::HasRewarded(bool /*doRequest*/) { return false; }

// Nothing is ever loaded, so there is nothing to show.
void AdNetworkAdmob::ShowInterstitial() {}
void AdNetworkAdmob::ShowRewardedAd() {}
void AdNetworkAdmob::ShowBanner() {}
void AdNetworkAdmob::ShowMREC() {}
void AdNetworkAdmob::ShowAppOpen() {}

void AdNetworkAdmob::HideBanner() { BannerStatus = false; }

void AdNetworkAdmob::DestroyBanner() { BannerStatus = false; }

void AdNetworkAdmob::HideMREC() { MrecStatus = false; }

void AdNetworkAdmob::DestroyMREC() { MrecStatus = false; }

bool AdNetworkAdmob::IsAppOpenLoaded() const { return false; }
