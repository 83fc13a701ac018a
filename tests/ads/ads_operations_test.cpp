/*
 * Calls AdsManager methods by class and method name through Operations, with the arguments as a
 * JSON array, and checks that each call lands on the live manager by reading the fake Admob
 * adapter and the trace.
 */
#include "ads/ads_operations.h"

#include "ads_fixture.h"
#include "platform/engine/operations.h"

namespace {

class AdsOperationsTest : public AdsTest {};

TEST_F(AdsOperationsTest, ScenesAndScriptsReachTheManagersOperations) {
  RegisterAdsOperations();
  AdsRig rig = MakeAds();
  rig.admob->script.interstitialReady = true;
  Step();

  EXPECT_EQ(Operations::Call("AdsManager", "ShowMREC", Json::array()), std::nullopt);
  EXPECT_TRUE(rig.admob->mrec.status);
  EXPECT_EQ(Operations::Call("AdsManager", "HideMREC", Json::array()), std::nullopt);
  EXPECT_FALSE(rig.admob->mrec.status);
  EXPECT_EQ(Operations::Call("AdsManager", "ShowInterstitial", Json::array({"GamePause"})), std::nullopt);
  EXPECT_EQ(rig.admob->script.interstitialShows, 1);
  EXPECT_EQ(Trace("ad", "format", "Interstitial").back()["placement"], "GamePause");
  EXPECT_EQ(Operations::Call("AdsManager", "SetAppOpenAutoShow", Json::array({true})), std::nullopt);
  EXPECT_TRUE(rig.admob->showAppOpenOnLoad);

  EXPECT_EQ(Operations::Call("AdsManager", "Initialize_AdNetworks", Json::array()), std::nullopt);
  // The start-up is spread over real seconds and reaches Admob about one second in, so two seconds
  // leave room for it.
  StepSeconds(2);
  EXPECT_EQ(rig.admob->script.initializeCalls, 1);
}

}  // namespace
