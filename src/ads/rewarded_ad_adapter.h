#pragma once
// Lets a button ask for a rewarded ad at its placement and raise a scene event once the reward is
// granted.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"

class RewardedAdAdapter final : public Component {
  COMPONENT(RewardedAdAdapter)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  std::string PlacementName;
  SceneEvent OnRewardComplete;

  void CallRewardedAd();
};
