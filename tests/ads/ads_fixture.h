#pragma once
// The ads tests' engine fixture: every static of the ads layer and its service stand-ins starts
// fresh, and adapter doubles stand in for the networks so the manager's rules can be driven.
#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "ads/ad_network_admob.h"
#include "ads/ad_network_applovin.h"
#include "ads/ads_manager.h"
#include "ads/ads_remote_settings.h"
#include "ads/analytics_manager.h"
#include "ads/event_analytics_manager.h"
#include "ads/fetch_ads_remote_settings.h"
#include "ads/thread_dispatcher.h"
#include "engine_fixture.h"
#include "platform/engine/application.h"
#include "platform/services/ad_demand.h"
#include "platform/services/ad_service.h"
#include "platform/services/advertising_id.h"
#include "platform/services/analytics_log.h"
#include "platform/services/app_metrics.h"
#include "platform/services/device.h"
#include "platform/services/event_analytics.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/game_analytics.h"
#include "platform/services/mediation_service.h"
#include "platform/services/remote_config.h"
#include "platform/services/service_clock.h"
#include "platform/services/wifi_picker.h"

// Counts what the manager asks of a network and answers the has-queries as told.
struct NetworkScript {
  bool interstitialReady = false;
  bool rewardedReady = false;
  int initializeCalls = 0;
  int interstitialShows = 0;
  int rewardedShows = 0;
  int loadRequests = 0;  // has-queries with doRequest set that found nothing

  bool Answer(bool ready, bool doRequest) {
    if (!ready && doRequest) ++loadRequests;
    return ready;
  }
};

class FakeAdmob : public AdNetworkAdmob {
 public:
  using AdNetworkAdmob::AdNetworkAdmob;
  NetworkScript script;
  int bannerShows = 0;
  int mrecShows = 0;
  int appOpenShows = 0;

  void Initialize() override { ++script.initializeCalls; }
  bool HasInterstitial(bool doRequest) override { return script.Answer(script.interstitialReady, doRequest); }
  bool HasRewarded(bool doRequest) override { return script.Answer(script.rewardedReady, doRequest); }
  void ShowInterstitial() override { ++script.interstitialShows; }
  void ShowRewardedAd() override { ++script.rewardedShows; }
  void ShowBanner() override {
    ++bannerShows;
    banner.status = true;
  }
  void ShowMREC() override {
    ++mrecShows;
    mrec.status = true;
  }
  void ShowAppOpen() override { ++appOpenShows; }
};

class FakeAppLovin : public AdNetworkAppLovin {
 public:
  using AdNetworkAppLovin::AdNetworkAppLovin;
  NetworkScript script;
  int bannerCreations = 0;

  void Initialize() override { ++script.initializeCalls; }
  bool HasInterstitial(bool doRequest) override { return script.Answer(script.interstitialReady, doRequest); }
  bool HasRewarded(bool doRequest) override { return script.Answer(script.rewardedReady, doRequest); }
  void ShowInterstitial() override { ++script.interstitialShows; }
  void ShowRewardedAd() override { ++script.rewardedShows; }
  void InitializeBannerAds() override {
    ++bannerCreations;
    bannerCreated = true;
    loadingBanner = true;
  }
};

struct AdsRig {
  AdsManager* manager = nullptr;
  FakeAdmob* admob = nullptr;
  FakeAppLovin* applovin = nullptr;
  FetchAdsRemoteSettings* fetch = nullptr;
};

class AdsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ResetAdsStatics();
  }

  void TearDown() override {
    ResetAdsStatics();
    EngineTest::TearDown();
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_);
  }

  // No test reads the shipped remote configuration unless it names a source: fetches fail quietly.
  static constexpr const char* kNoRemoteConfig = "/nonexistent/remote-config.json";

  // The ads layer's own statics; the engine's service stand-ins go with Engine::Reset.
  static void ResetAdsStatics() {
    ads_sdk::RemoteConfig::SetSource(kNoRemoteConfig);
    ThreadDispatcher::Reset();
    AnalyticsManager::PlacementName.clear();
    EventAnalyticsManager::hasInitialized = false;
  }

  // The manager as the scenes build it: adapters and the remote fetch on child objects.
  AdsRig MakeAds(const std::string& name = "AdsManager") {
    AdsRig rig;
    GameObject* object = Make(name);
    rig.manager = object->AddComponent<AdsManager>();
    rig.admob = Make("AdNetworkAdmob", object->transform())->AddComponent<FakeAdmob>(*rig.manager);
    rig.applovin = Make("AdNetworkAppLovin", object->transform())->AddComponent<FakeAppLovin>(*rig.manager);
    rig.fetch = Make("FetchAdsRemoteSettings", object->transform())->AddComponent<FetchAdsRemoteSettings>();
    rig.manager->Admob = rig.admob;
    rig.manager->Applovin = rig.applovin;
    rig.manager->RemoteSettings = rig.fetch;
    rig.manager->PrivacyPolicy = "https://orvane.example/brakvold/privacy";
    return rig;
  }

  // A directory of this test's own, removed after it.
  const std::string& TempDir() {
    if (tempDir_.empty()) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      std::string name = std::string("brakvold-ads-") + info->test_suite_name() + "-" + info->name();
      std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold slashes
      tempDir_ = (std::filesystem::temp_directory_path() / name).string();
      std::filesystem::remove_all(tempDir_);
      std::filesystem::create_directories(tempDir_);
    }
    return tempDir_;
  }

  bool Logged(const std::string& text) const {
    for (const Json& line : Trace("log")) {
      if (line["text"].get<std::string>().find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::string tempDir_;
};
