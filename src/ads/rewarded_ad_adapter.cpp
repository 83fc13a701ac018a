/*
 * Hands a button's request and placement name to the ads manager and invokes the scene event from
 * the reward callback; without a manager neither happens.
 */
#include "ads/rewarded_ad_adapter.h"

#include "ads/ads_manager.h"
#include "platform/engine/operations.h"

void RewardedAdAdapter::CallRewardedAd() {
  AdsManager* ads = AdsOrWarn(*this, "RewardedAdAdapter.CallRewardedAd");
  if (ads == nullptr) return;
  ads->ShowRewarded(
      [self = Ref<RewardedAdAdapter>(this)] {
        if (self) self->OnRewardComplete.Invoke();  // the button's scene may be gone by the reward
      },
      PlacementName);
}

void RewardedAdAdapter::RegisterOperations() {
  Operations::Add("CallRewardedAd", &RewardedAdAdapter::CallRewardedAd);
}
