/*
 * Shows and hides a level's adverts and badges. Each advert call first fetches the ads manager
 * through the host and does nothing when there is none. The stored first-use counters link the
 * parts: a power's first use sets its counter to 1, later uses read it and show an interstitial,
 * and ShowAdBadges reads it to restore the badges.
 */
#include "gameplay/level_ads.h"

#include <utility>

#include "ads/ads_manager.h"
#include "ads/send_analytics.h"
#include "core/powers.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "gameplay/level_references.h"
#include "platform/engine/component.h"

void LevelAds::ShowMREC(const char* caller) const {
  if (AdsManager* ads = AdsOrWarn(host_, caller)) ads->ShowMREC();
}

void LevelAds::HideMREC(const char* caller) const {
  if (AdsManager* ads = AdsOrWarn(host_, caller)) ads->HideMREC();
}

void LevelAds::ShowInterstitial(const char* placementName) const {
  if (AdsManager* ads = AdsOrWarn(host_, "GameManager")) ads->ShowInterstitial(placementName);
}

// The pop-up closes hide the MREC at once and once more a moment later.
Coroutine LevelAds::HideMrec() {
  co_await Wait{0.75f};
  HideMREC("GameManager.HideMrec");
}

// The coroutine runs on the host component, because this class cannot run one itself.
void LevelAds::HideMrecSoon() { host_.StartCoroutine(HideMrec()); }

// A badge warns that the power's next use in this mode shows an advert.
void LevelAds::ShowAdBadges() {
  if (!AdIconsAllowed()) return;
  // Each row pairs a counter's getter with the address of its badge, so both are read at the time
  // of the call.
  const std::pair<int (*)(), const Ref<GameObject>*> badges[] = {
      {&PrefData::GetFirstFlashRun, &refs_._sprintAdIcon},
      {&PrefData::GetFirstHighJump, &refs_._jumpAdIcon},
      {&PrefData::GetFirstHulkPower, &refs_._hulkAdIcon},
      {&PrefData::GetFirstTearPower, &refs_._tearAdIcon},
  };
  for (const auto& [counter, badge] : badges) {
    // A counter of 1 means the free use is spent; at 0 the next use is still free and needs no
    // badge.
    if (counter() == 1) Show(*badge, true);
  }
}

void LevelAds::ApplyFirstUseAdRule(const PowerInfo& power, const Ref<GameObject>& badge) {
  const FirstUseAdRule& rule = power.firstUse;
  if (PrefData::GetFirstUse(rule.key) != 0) {
    ShowInterstitial(rule.placement);
    SendAnalytics::SendProgressionEvent(rule.event);
    return;
  }
  if (AdIconsAllowed()) Show(badge, true);
  // Stored even when badges are off, so the free use is spent either way.
  PrefData::SetFirstUse(rule.key, 1);
}

void LevelAds::ShowInterstitialOnSprint() {
  ApplyFirstUseAdRule(powers::kPowers[powers::SpeedBoost], refs_._sprintAdIcon);
}

void LevelAds::ShowJumpAdIcon() {
  if (AdIconsAllowed()) Show(refs_._jumpAdIcon, true);
}

// Every jump of the player's controller ends here; the first in a mode is free.
void LevelAds::OnJumpEnd() {
  if (PrefData::GetFirstHighJump() == 0) {
    PrefData::SetFirstHighJump(1);
    ShowJumpAdIcon();
    return;
  }
  ShowInterstitial("_HighJump");
  SendAnalytics::SendProgressionEvent("_HighJump");
}

bool LevelAds::AdIconsAllowed() const { return AdsSettingsOrWarn(host_, "GameManager").ShowAdIcons; }
