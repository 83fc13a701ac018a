#pragma once
// What the short modes ask of the level they run in: whether one of the level's own pop-ups is
// up (a mode's briefing waits for it, so two panels never stack), and the ads calls their
// briefings and success sequences make.
#include <functional>

#include "platform/engine/coroutine.h"

namespace modes {
// The ability pop-up that the level start opens when powers are rebuilt.
bool LevelPopUpShowing();
// Play is going on: the HUD is up (not the drop, a failure or a success), the game runs and no
// level pop-up is up.
bool LevelInPlay();
// Runs show at once when no level pop-up is up, otherwise once the player has closed it.
Coroutine WhenNoLevelPopUp(std::function<void()> show);
void ShowMREC(const char* caller);
void HideMREC(const char* caller);
void ShowInterstitial(const char* caller, const char* placement);
}  // namespace modes
