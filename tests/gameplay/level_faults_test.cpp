// Two ways a level could carry a fault from one moment to the next: the immunity of a power left
// running, and a failure reported twice.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game_manager_scene.h"
#include "platform/engine/time.h"

namespace {

class LevelFaultsTest : public GameManagerTest {};

TEST_F(LevelFaultsTest, EveryLevelStartsWithThePlayersImmunityCleared) {
  StartLevel(0, 1, 1);
  gm->NotDamagePlayer = true;  // the level is left while Hulk or tears run: nothing clears it then
  Relaunch();
  StartLevel(0, 1, 1);
  EXPECT_FALSE(gm->NotDamagePlayer);
}

TEST_F(LevelFaultsTest, AFailureReportedTwiceShowsOneFailureScreenAndOneAd) {
  StartLevel(0, 1, 1);
  if (Shown(gm->UnlockAbilityPopUp)) gm->DisableAbilityPopUp();
  StepSeconds(1);
  EventTrace::StartCapture();
  gm->PlayerFailed();  // the kit's death ...
  StepSeconds(2);
  gm->PlayerFailed();  // ... and a seeker's catch, or the clock running out
  StepSeconds(8);
  EXPECT_EQ(TimesShown(gm->LevelFailed), 1);
  EXPECT_EQ(Trace("ad", "placement", "_PlayerDied").size(), 1u);
}

}  // namespace
