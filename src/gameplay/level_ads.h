#pragma once
// A level's ad placements: the medium rectangle its pop-ups and panels show, the interstitials its
// closing buttons and powers ask for, the badges that warn of an advert, and the first-use rule
// that makes a power's first use in a mode free. The game manager owns one; its other parts ask
// it for every advert they show.
#include "platform/engine/coroutine.h"
#include "platform/engine/ref.h"

class Component;
class GameObject;
class LevelReferences;
struct PowerInfo;

class LevelAds {
 public:
  LevelAds(Component& host, LevelReferences& refs) : host_(host), refs_(refs) {}

  void ShowMREC(const char* caller) const;  // the caller names the step in a warning
  void HideMREC(const char* caller) const;
  void ShowInterstitial(const char* placementName) const;
  Coroutine HideMrec();  // hides the MREC once more a moment later
  void HideMrecSoon();   // starts HideMrec on the level
  void ShowAdBadges();   // at level start, for the powers whose next use shows an advert
  // A power's first use in a mode is free and shows its badge; later uses show an interstitial.
  void ApplyFirstUseAdRule(const PowerInfo& power, const Ref<GameObject>& badge);
  void ShowInterstitialOnSprint();
  void ShowJumpAdIcon();
  void OnJumpEnd();  // the kit's jump ran out of time: the high jump's first-use rule

 private:
  bool AdIconsAllowed() const;  // the settings show the ad badges
  Component& host_;  // runs the timed steps
  LevelReferences& refs_;
};
