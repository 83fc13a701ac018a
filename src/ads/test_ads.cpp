/*
 * Turns named, argument-free operations into calls on the ads manager. Each ad operation looks the
 * manager up anew through Ads() and does nothing when that returns null. Two of them hand over a
 * callback that leads to Rewarded(), which keeps the count and its text in step.
 */
#include "ads/test_ads.h"

#include "ads/ad_network_admob.h"
#include "ads/ads_manager.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"

namespace {
constexpr const char* kLevelComplete = "Level Complete";
constexpr const char* kCounterIncremented = "Counter Incremented";
}  // namespace

AdsManager* TestAds::Ads() const { return AdsOrWarn(*this, "TestAds"); }

void TestAds::TestBanner() {
  if (AdsManager* ads = Ads()) ads->ShowBanner();
}

void TestAds::TestMREC() {
  if (AdsManager* ads = Ads()) ads->ShowMREC();
}

void TestAds::TestInter() {
  if (AdsManager* ads = Ads()) ads->ShowInterstitial(kLevelComplete);
}

// Uses the ShowInterstitial overload that takes a callback, so this interstitial can raise the
// counter too. The callback holds a Ref and tests it, since the panel may be gone by the time it
// runs.
void TestAds::TestInter2() {
  if (AdsManager* ads = Ads()) ads->ShowInterstitial([self = Ref<TestAds>(this)] { if (self) self->Rewarded(); }, kCounterIncremented);
}

void TestAds::TestRewarded() {
  if (AdsManager* ads = Ads()) ads->ShowRewarded([self = Ref<TestAds>(this)] { if (self) self->Rewarded(); }, kCounterIncremented);
}

void TestAds::HideBanner() {
  if (AdsManager* ads = Ads()) ads->HideBanner();
}

void TestAds::DestroyBanner() {
  if (AdsManager* ads = Ads()) ads->DestroyBanner();
}

void TestAds::HideMREC() {
  if (AdsManager* ads = Ads()) ads->HideMREC();
}

// The adapter's own destroy, as the panel has always called it.
void TestAds::DestroyMREC() {
  // This call bypasses the manager's own methods, so the adapter needs its own null test.
  AdsManager* ads = Ads();
  if (ads != nullptr && ads->Admob) ads->Admob->DestroyMREC();
}

void TestAds::TestAppOpen() {
  if (AdsManager* ads = Ads()) ads->ShowAppOpen();
}

void TestAds::ReloadScene() {
  if (Scene* active = SceneManager::GetActiveScene()) SceneManager::LoadScene(active->buildIndex());
}

// The count rises even with no text bound; from 0, the first call shows "1".
void TestAds::Rewarded() {
  counter += 1;
  if (RewardCounter) RewardCounter->SetText(std::to_string(counter));
}

void TestAds::RegisterOperations() {
  // The first entry's std::pair fixes the element type for the bare braces after it, so each
  // operation must be a non-const void member without parameters.
  for (const auto& [name, operation] : {std::pair{"TestBanner", &TestAds::TestBanner}, {"TestMREC", &TestAds::TestMREC},
                                        {"TestInter", &TestAds::TestInter}, {"TestInter2", &TestAds::TestInter2},
                                        {"TestRewarded", &TestAds::TestRewarded}, {"HideBanner", &TestAds::HideBanner},
                                        {"DestroyBanner", &TestAds::DestroyBanner}, {"HideMREC", &TestAds::HideMREC},
                                        {"DestroyMREC", &TestAds::DestroyMREC}, {"TestAppOpen", &TestAds::TestAppOpen},
                                        {"ReloadScene", &TestAds::ReloadScene}})
    Operations::Add(name, operation);
}
