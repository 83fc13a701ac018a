#include "frontend/frontend_operations.h"

#include "frontend/loading_script.h"
#include "frontend/menu_controller.h"
#include "frontend/sound_manager.h"
#include "platform/engine/operations.h"

void RegisterFrontendOperations() {
  Operations::Add("Scene", &LoadingScript::Scene);
  Operations::Add("ShowAppOpen", &LoadingScript::ShowAppOpen);
  Operations::Add("PlaySoundsOneShot", &SoundManager::PlaySoundsOneShot);
  Operations::Add("PlayMusic", &SoundManager::PlayMusic);
  Operations::Add("StopSFX", &SoundManager::StopSFX);
  Operations::Add("PlayBtn", &MenuController::PlayBtn);
  Operations::Add("UpdateCoins", &MenuController::UpdateCoins);
  Operations::Add("PlayClickSound", &MenuController::PlayClickSound);
}
