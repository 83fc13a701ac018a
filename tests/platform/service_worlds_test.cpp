// The phone's service stand-ins are each world's own: two worlds side by side keep their own remote
// configuration, ad demand and ad service state, and a world destroyed with callbacks pending
// stops its workers and drops them, unrun, never reaching another world.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine_fixture.h"
#include "platform/services/ad_demand.h"
#include "platform/services/ad_service.h"
#include "platform/services/mediation_service.h"
#include "platform/services/remote_config.h"
#include "platform/services/service_clock.h"

namespace {
using namespace ads_sdk;

class ServiceWorldsTest : public EngineTest {
 protected:
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "/service-worlds-" + name;
    std::ofstream(path) << text;
    return path;
  }

  // The frame of both worlds: one clock step, then each world's services advance (as its ads
  // dispatcher does once a frame).
  void StepBoth(World& other, double seconds) {
    const double end = Time::unscaledTime + seconds - 1e-9;
    while (Time::unscaledTime < end) {
      Step();
      ServiceClock::Advance();
      const World::Use inOther(other);
      ServiceClock::Advance();
    }
  }

  // What one world's services have answered.
  struct Answers {
    int adsLoaded = 0;    // written on the worker, read once the clock step has returned
    int adsFailed = 0;
    int fetches = 0;
  };
  static void StartServices(Answers& answers, const std::string& remoteFile, double fill, const char* sdkKey) {
    AdDemand demand;
    demand.fill = fill;
    demand.latency = 0.5;
    AdDemandProfile::Set(demand);
    RemoteConfig::SetSource(remoteFile);
    RemoteConfig::FetchCompleted().Add([&answers](ConfigResponse) { ++answers.fetches; });
    RemoteConfig::FetchConfigs({}, {});
    InterstitialAd::Load("unit", AdRequest{}, [&answers](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError>) {
      ++(ad ? answers.adsLoaded : answers.adsFailed);
    });
    MediationService::SetSdkKey(sdkKey);
    MediationService::InitializeSdk();
  }
};

TEST_F(ServiceWorldsTest, TwoWorldsSideBySideKeepTheirOwnRemoteConfigurationAndAdServices) {
  World& first = world();
  World second;  // made last, the current world until the test names another
  Answers firstAnswers, secondAnswers;
  {
    const World::Use inFirst(first);
    StartServices(firstAnswers, WriteFile("first.json", R"({"Name":"first"})"), 1, "key");
    AdService::SetRequestConfiguration({true});
  }
  StartServices(secondAnswers, WriteFile("second.json", R"({"Name":"second"})"), 0, "");
  InterstitialAd::Load("unit", AdRequest{}, [](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>) {});

  const World::Use inFirst(first);
  StepBoth(second, 1);

  EXPECT_EQ(RemoteConfig::GetJson("Name", "none"), "first");
  EXPECT_EQ(firstAnswers.fetches, 1);
  EXPECT_EQ(firstAnswers.adsLoaded, 1);
  EXPECT_EQ(firstAnswers.adsFailed, 0);
  EXPECT_EQ(AdService::loadsStarted(), 1);
  EXPECT_TRUE(AdService::requestConfiguration().tagForUnderAgeOfConsent);
  EXPECT_TRUE(MediationService::IsInitialized());
  {
    const World::Use inSecond(second);
    EXPECT_EQ(RemoteConfig::GetJson("Name", "none"), "second");
    EXPECT_EQ(secondAnswers.fetches, 1);
    EXPECT_EQ(secondAnswers.adsLoaded, 0);
    EXPECT_EQ(secondAnswers.adsFailed, 1) << "its own demand, which never fills";
    EXPECT_EQ(AdService::loadsStarted(), 2);
    EXPECT_FALSE(AdService::requestConfiguration().tagForUnderAgeOfConsent);
    EXPECT_FALSE(MediationService::IsInitialized()) << "started without a key";
  }
}

TEST_F(ServiceWorldsTest, AWorldDestroyedWithCallbacksPendingDropsThemUnrun) {
  auto doomed = std::make_unique<World>();
  // What each pending callback holds: once dropped, only the test's own handle is left.
  auto held = std::make_shared<int>(0);
  MediationService::OnSdkInitializedEvent.Add([held] { ++*held; });
  MediationService::OnInterstitialLoadedEvent.Add([held](std::string, MediationAdInfo) { ++*held; });
  Answers answers;
  StartServices(answers, WriteFile("doomed.json", R"({"Name":"doomed"})"), 1, "key");
  InterstitialAd::Load("unit", AdRequest{}, [held](std::shared_ptr<InterstitialAd>, std::optional<LoadAdError>) { ++*held; });
  MediationService::LoadInterstitial("unit");
  ServiceClock::PostToMain([held] { ++*held; });
  Step(6);  // the test's own world steps: the doomed world's clock never runs its work
  // The test's handle, the two listener lists, the two deliveries scheduled with their snapshots,
  // the load's callback and the posted work.
  ASSERT_EQ(held.use_count(), 7);

  doomed.reset();
  EXPECT_EQ(held.use_count(), 1) << "every pending callback went with its world";

  // The world left runs on; none of the dead world's work reaches it.
  StepSeconds(2);
  ServiceClock::Advance();
  EXPECT_EQ(*held, 0);
  EXPECT_EQ(answers.fetches, 0);
  EXPECT_EQ(answers.adsLoaded + answers.adsFailed, 0);
  EXPECT_EQ(RemoteConfig::GetJson("Name", "none"), "none");
  EXPECT_EQ(AdService::loadsStarted(), 0);
  EXPECT_FALSE(MediationService::IsInitialized());
}

}  // namespace
