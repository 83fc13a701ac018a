#pragma once
// The ads switches. Every value lives in the preference store and nothing is cached, so a value
// written by one caller is seen by the next read.
#include <string>

#include "ads/ad_types.h"

class AdConstants {
 public:
  // The primary service's sample ad units; the stand-in ad service always fills them.
  static constexpr const char* kTestBannerId = "ca-app-pub-0000000000000000/1000000001";
  static constexpr const char* kTestInterstitialId = "ca-app-pub-0000000000000000/1000000002";
  static constexpr const char* kTestRewardedId = "ca-app-pub-0000000000000000/1000000003";
  static constexpr const char* kTestAppOpenId = "ca-app-pub-0000000000000000/1000000004";
  static constexpr const char* kTestNativeAdId = "ca-app-pub-0000000000000000/1000000005";

  static bool InternetAvailable();
  static bool AdsRemoved();
  static bool PolicyAccepted();
  static void AcceptPolicy();
  static bool IsDebugBuild();
  // False exactly once: on the first query ever on this install.
  static bool ShowAppOpenAfterwards();
  // In debug mode removes the ads; otherwise turns debug mode on and quits.
  static void SwitchToDebugMode();
  // Empty for formats without a sample unit (RewardedInt); an empty id requests nothing.
  static std::string GetAdmobTestID(AdFormat format);
};
