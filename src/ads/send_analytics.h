#pragma once
// Ability-use events: sent with the interstitial that the second and later uses of a power show.
#include <string_view>

class SendAnalytics {
 public:
  SendAnalytics() = delete;

  // App-metrics event "GameData" with the single parameter "Abilitys" = AbilityName, sent at once
  // (gameplay calls it on the main thread).
  static void SendProgressionEvent(std::string_view AbilityName);
};
