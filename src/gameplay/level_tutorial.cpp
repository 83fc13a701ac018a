#include "gameplay/level_tutorial.h"

#include <algorithm>
#include <string>

#include "core/game_constants.h"
#include "gameplay/level_flow.h"
#include "gameplay/level_references.h"
#include "platform/engine/game_object.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace {
bool FirstPlay() { return PlayerPrefs::GetString(GameConstants::First_Time) == "ok"; }
}  // namespace

// The tutorial listens until a kill finds the first play over (its own fifth kill, or any kill of
// a later play): from then on a kill costs it nothing.
void LevelTutorial::HearKills() {
  kills_ = KillEvent::Subscribe(KillEvent::Stage::Tutorial, [this](const Kill&) {
    if (FirstPlay()) FirstTimeKillCounter();
    if (!FirstPlay()) kills_.Cancel();
  });
}

// The fifth tutorial kill marks the first play done and ends the level with the success sequence;
// the stored flag then keeps later kills from coming here.
void LevelTutorial::FirstTimeKillCounter() {
  killCounter += 1;
  ShowObjective();
  if (!Done()) return;
  PlayerPrefs::SetString(GameConstants::First_Time, "played");
  flow_.ShowSuccess();
}

void LevelTutorial::ShowObjective() {
  if (!refs_.TutorialObjective) return;
  const bool tutorial = FirstPlay();
  if (refs_.TutorialObjective->gameObject()->activeSelf() != tutorial) refs_.TutorialObjective->gameObject()->SetActive(tutorial);
  if (!tutorial) return;
  const int kills = std::min(killCounter, kKills);
  refs_.TutorialObjective->SetText("Defeat " + std::to_string(kKills) + " enemies: " + std::to_string(kills) + " / " +
                                   std::to_string(kKills));
}
