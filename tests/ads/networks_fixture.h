#pragma once
// The real network adapters over the stand-in ad services, beside an ads manager with ad unit ids of
// its own; the demand each test needs is set per unit.
#include <map>
#include <string>

#include "ads_fixture.h"

class NetworksTest : public AdsTest {
 protected:
  struct Rig {
    AdsManager* manager = nullptr;
    AdNetworkAdmob* admob = nullptr;
    AdNetworkAppLovin* applovin = nullptr;
  };

  void SetUp() override {
    AdsTest::SetUp();
    ThreadDispatcher::Initialize();
    GameAnalytics::Initialize();
    EventAnalytics::SetAnalyticsCollectionEnabled(true);
    // Fast answers unless a test asks otherwise.
    AdDemand fast;
    fast.latency = 0.5;
    AdDemandProfile::Set(fast);
  }

  Rig MakeNetworks() {
    Rig rig;
    GameObject* object = Make("AdsManager");
    rig.manager = object->AddComponent<AdsManager>();
    rig.admob = Make("AdNetworkAdmob", object->transform())->AddComponent<AdNetworkAdmob>(*rig.manager);
    rig.applovin = Make("AdNetworkAppLovin", object->transform())->AddComponent<AdNetworkAppLovin>(*rig.manager);
    rig.manager->Admob = rig.admob;
    rig.manager->Applovin = rig.applovin;
    rig.manager->BannerIDs = {"banner-0", "banner-1"};
    rig.manager->MrecIDs = {"mrec-0"};
    rig.manager->InterstitialIDs = {"inter-0", "inter-1", "inter-2"};
    rig.manager->RewardedIDs = {"rewarded-0"};
    rig.manager->AppOpenIDs = {"appopen-0"};
    rig.manager->MaxBanner = "max-banner";
    rig.manager->MaxInterstitial = "max-inter";
    rig.manager->MaxRewarded = "max-rewarded";
    rig.manager->MaxSDKKey = "test-sdk-key";
    Step();
    return rig;
  }

  // The primary adapter started and its first loads answered.
  Rig StartedPrimary() {
    Rig rig = MakeNetworks();
    rig.admob->Initialize();
    StepSeconds(ads_sdk::AdService::initializeSeconds + 0.6);
    return rig;
  }

  Rig StartedMediation() {
    Rig rig = MakeNetworks();
    rig.applovin->Initialize();
    StepSeconds(ads_sdk::MediationService::initializeSeconds + 0.6);
    return rig;
  }

  static void SetUnit(const std::string& id, AdDemand demand) {
    units_[id] = demand;
    AdDemand fast;
    fast.latency = 0.5;
    AdDemandProfile::Set(fast, units_);
  }
  static AdDemand Failing() {
    AdDemand demand;
    demand.fill = 0;
    demand.latency = 0.5;
    return demand;
  }

  // The `ad` events of one network and op, optionally of one format.
  std::vector<Json> AdEvents(const char* network, const char* op, const char* format = nullptr) const {
    std::vector<Json> out;
    for (const Json& e : Trace("ad", "network", network)) {
      if (e["op"] == op && (format == nullptr || e["format"] == format)) out.push_back(e);
    }
    return out;
  }

  // Steps until the full-screen ad is up, at most a few seconds.
  void StepUntilShowing(double seconds = 2) {
    const double end = Time::unscaledTime + seconds;
    while (!FullScreenAd::IsShowing() && Time::unscaledTime < end) Step();
  }

 private:
  static inline std::map<std::string, AdDemand> units_;

 protected:
  void TearDown() override {
    units_.clear();
    AdsTest::TearDown();
  }
};
