#pragma once
// The ads switches. Every value lives in the preference store and nothing is cached, so a value
// written by one caller is seen by the next read.
#include <string>

#include "ads/ad_types.h"

class AdConstants {
 public:
  static bool InternetAvailable();
  static bool AdsRemoved();
  static bool PolicyAccepted();
  static void AcceptPolicy();
  static bool IsDebugBuild();
  // False exactly once: on the first query ever on this install.
  static bool ShowAppOpenAfterwards();
  // In debug mode removes the ads; otherwise turns debug mode on and quits.
  static void SwitchToDebugMode();
  // The primary service's published sample unit of the format; empty for formats without one
  // (RewardedInt), and an empty id requests nothing.
  static std::string GetAdmobTestID(AdFormat format);
};
