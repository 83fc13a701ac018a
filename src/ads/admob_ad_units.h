#pragma once
// The primary network's ad unit ids, one per format, as configured remotely under "AdmobSettings".
// A default record holds the shipped default ids; a record read from JSON holds only what the text
// names (a missing field is an empty id).
#include <string>

struct AdmobAdUnits {
  std::string BannerID, MrecID, InterstitialID, RewardedID, AppOpenID;

  template <class V>
  void Fields(V&& field) {
    field("BannerID", BannerID);
    field("MrecID", MrecID);
    field("InterstitialID", InterstitialID);
    field("RewardedID", RewardedID);
    field("AppOpenID", AppOpenID);
  }

  // The shipped default ids (assets/ad-config.json); empty ids when it cannot be read.
  static AdmobAdUnits Defaults();
};
