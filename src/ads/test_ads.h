#pragma once
// The developer's ad test panel: one button per ad operation, and a counter of granted rewards.
#include "platform/engine/component.h"
#include "platform/ui/text.h"

class TestAds final : public Component {
  COMPONENT(TestAds)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  Ref<Text> RewardCounter;
  int counter = 0;

  void TestBanner();
  void TestMREC();
  void TestInter();
  void TestInter2();
  void TestRewarded();
  void HideBanner();
  void DestroyBanner();
  void HideMREC();
  void DestroyMREC();
  void TestAppOpen();
  void ReloadScene();

 private:
  void Rewarded();
  class AdsManager* Ads() const;
};
