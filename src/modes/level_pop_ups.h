#pragma once
// What the short modes ask of the level they run in: whether one of the level's own pop-ups is
// up (a mode's briefing waits for it, so two panels never stack), the victory they share, and the
// ads calls their briefings and success sequences make.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"

namespace modes {
// Each asks the level of the mode's own scene (its scene services).
// One of the level's own pop-ups is up: the ability pop-up that the level start opens when powers
// are rebuilt, the what-next pop-up or the rank-up one.
bool LevelPopUpShowing(const Component& mode);
// Play is going on: the HUD is up (not the drop, a failure or a success), the game runs and no
// level pop-up is up.
bool LevelInPlay(const Component& mode);
// Runs show at once when no level pop-up is up, otherwise once the player has closed it.
Coroutine WhenNoLevelPopUp(const Component& mode, std::function<void()> show);
// A short mode's briefing waits behind a level pop-up: true when one is up, and then show runs on
// the mode once the player has closed it.
bool BriefingWaits(Component& mode, std::function<void()> show);
// The briefing's line: "Kill N targets " and what the mode asks besides.
std::string BriefingText(int targets, const char* goal);
// Shows the briefing panel; a scene without one warns and goes on as if it had been closed at once.
void OpenBriefing(const Ref<GameObject>& panel, const char* missing, const std::function<void()>& close);
// A short mode's victory: the player immune, the HUD away, the showcase camera circling the
// ground-smash pose; the sequence then ends the pose after 1 s and 4 s later shows the success
// panel with the game paused and the medium-rectangle ad, and the player mortal again.
void BeginVictory(const Component& mode, const std::vector<Ref<GameObject>>& hud);
Coroutine VictorySequence(const Component& mode, Ref<GameObject> successPanel, const char* caller);
// The ads calls, to the ads manager the mode's scene reaches (skipped with a warning without one).
void ShowMREC(const Component& mode, const char* caller);
void HideMREC(const Component& mode, const char* caller);
void ShowInterstitial(const Component& mode, const char* caller, const char* placement);
}  // namespace modes
