/*
 * Takes the player from the mode screen into a scene. Start marks one random button with a
 * new-item badge and starts the menu music; a button then calls ModeNum, which stores the mode,
 * raises the loading screen and hands it the scene name from SceneForMode.
 */
#include "modes/mode_manager.h"

#include <string>

#include "core/game_mode.h"
#include "frontend/manager_access.h"
#include "frontend/sound_manager.h"
#include "platform/engine/operations.h"
#include "platform/engine/random.h"
#include "platform/log/debug.h"

// Numbers below every mode's play in the city, as the first modes do.
const char* ModeManager::SceneForMode(int number) { return number < 0 ? "Brakvold" : SceneOf(GameMode::FromNumber(number)); }

const char* ModeManager::SceneOf(GameMode::Mode mode) {
  using Mode = GameMode::Mode;
  switch (mode) {
    case Mode::OpenWorld:
    case Mode::Story:
    case Mode::Free:
    case Mode::Target:
      return "Brakvold";
    case Mode::BossFight:
      return "BossFight";
    case Mode::HideAndSeek:
      return "HideAndSeek";
  }
  // Reached by a value that matches no case; ModeNum tests for this null before loading.
  return nullptr;
}

void ModeManager::Start() {
  ModesCheck();
  if (SoundManager* sound = SoundOrWarn(*this, "ModeManager.Start")) sound->PlayMusic("mainmenumusic");
}

void ModeManager::ModesCheck() {
  const int index = Random::Range(0, guessCount);
  // The index is drawn from guessCount, not from the list's size: a count of 3 with two badges can
  // draw 2, which is caught here.
  if (index < 0 || index >= static_cast<int>(_newIcons.size()) || !_newIcons[index]) {
    Debug::LogWarning("ModeManager: no new-item badge " + std::to_string(index) + " for a guessCount of " +
                      std::to_string(guessCount) + "; set _newIcons in the scene");
    return;
  }
  _newIcons[index]->SetActive(true);
}

void ModeManager::ModeNum(int _modeNum) {
  if (SoundManager* sound = SoundOrWarn(*this, "ModeManager.ModeNum")) sound->PlaySoundsOneShot("click");
  // Stored before the loading script is checked, so the choice holds even when loading cannot
  // begin.
  GameMode::ModeIndex = GameMode::FromNumber(_modeNum);
  if (!loadingScript) {
    Debug::LogError("ModeManager has no loadingScript; mode " + std::to_string(_modeNum) + " cannot be loaded");
    return;
  }
  loadingScript->gameObject()->SetActive(true);
  // Above 5 no scene plays the mode: the loading screen stays up and nothing loads.
  if (const char* scene = SceneForMode(_modeNum)) loadingScript->Scene(scene);
}

void ModeManager::RegisterOperations() {
  // Scenes bind by these strings, so renaming one means changing the scenes with it.
  Operations::Add("ModeNum", &ModeManager::ModeNum);
  Operations::Add("ModesCheck", &ModeManager::ModesCheck);
}
