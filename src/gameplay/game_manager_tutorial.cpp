// The first play's tutorial: five kills end it with the success sequence.
#include <algorithm>
#include <string>

#include "core/game_constants.h"
#include "gameplay/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace {
bool FirstPlay() { return PlayerPrefs::GetString(GameConstants::First_Time) == "ok"; }
}  // namespace

// The tutorial listens until a kill finds the first play over (its own fifth kill, or any kill of
// a later play): from then on a kill costs it nothing.
void GameManager::HearTutorialKills() {
  tutorialKills_ = KillEvent::Subscribe(KillEvent::Stage::Tutorial, [this](const Kill&) {
    if (FirstPlay()) FirstTimeKillCounter();
    if (!FirstPlay()) tutorialKills_.Cancel();
  });
}

// The fifth tutorial kill marks the first play done and ends the level with the success sequence;
// the stored flag then keeps later kills from coming here.
void GameManager::FirstTimeKillCounter() {
  progression.killCounter += 1;
  ShowTutorialObjective();
  if (!progression.TutorialDone()) return;
  PlayerPrefs::SetString(GameConstants::First_Time, "played");
  ShowSuccess();
}

void GameManager::ShowTutorialObjective() {
  if (!TutorialObjective) return;
  const bool tutorial = PlayerPrefs::GetString(GameConstants::First_Time) == "ok";
  if (TutorialObjective->gameObject()->activeSelf() != tutorial) TutorialObjective->gameObject()->SetActive(tutorial);
  if (!tutorial) return;
  const int kills = std::min(progression.killCounter, LevelProgression::kTutorialKills);
  TutorialObjective->SetText("Defeat " + std::to_string(LevelProgression::kTutorialKills) + " enemies: " + std::to_string(kills) + " / " +
                             std::to_string(LevelProgression::kTutorialKills));
}

