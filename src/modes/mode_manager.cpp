/*
 * Takes a mode number from a button, stores it in GameMode::ModeIndex, shows the loading screen
 * and hands it the scene that SceneForMode picks. At start it also lights one randomly chosen
 * badge and plays the menu music.
 */
#include "modes/mode_manager.h"

#include <string>

#include "core/game_mode.h"
#include "frontend/manager_access.h"
#include "frontend/sound_manager.h"
#include "platform/engine/operations.h"
#include "platform/engine/random.h"
#include "platform/log/debug.h"

const char* ModeManager::SceneForMode(int mode) {
  // These modes share a scene, so only the stored ModeIndex tells them apart there.
  if (mode <= 3) return "Brakvold";
  if (mode == 4) return "BossFight";
  if (mode == 5) return "HideAndSeek";
  return nullptr;
}

void ModeManager::Start() {
  ModesCheck();
  if (SoundManager* sound = SoundOrWarn("ModeManager.Start")) sound->PlayMusic("mainmenumusic");
}

void ModeManager::ModesCheck() {
  const int index = Random::Range(0, guessCount);
  // The pick runs from 0 to guessCount - 1. A guessCount of 4 with two badges can give 3, which
  // ends in the warning instead of a read past the list.
  if (index < 0 || index >= static_cast<int>(_newIcons.size()) || !_newIcons[index]) {
    Debug::LogWarning("ModeManager: no new-item badge " + std::to_string(index) + " for a guessCount of " +
                      std::to_string(guessCount) + "; set _newIcons in the scene");
    return;
  }
  _newIcons[index]->SetActive(true);
}

void ModeManager::ModeNum(int _modeNum) {
  if (SoundManager* sound = SoundOrWarn("ModeManager.ModeNum")) sound->PlaySoundsOneShot("click");
  // Stored before the load, so the number is in place when the new scene starts.
  GameMode::ModeIndex = _modeNum;
  if (!loadingScript) {
    Debug::LogError("ModeManager has no loadingScript; mode " + std::to_string(_modeNum) + " cannot be loaded");
    return;
  }
  loadingScript->gameObject()->SetActive(true);
  // Above 5 no scene plays the mode: the loading screen stays up and nothing loads.
  if (const char* scene = SceneForMode(_modeNum)) loadingScript->Scene(scene);
}

void ModeManager::RegisterOperations() {
  Operations::Add("ModeNum", &ModeManager::ModeNum);
  Operations::Add("ModesCheck", &ModeManager::ModesCheck);
}
