// The game manager as the level the player, the modes and the traffic see: the scene objects they
// show and the state they ask about.
#include "core/show.h"
#include "gameplay/game_manager.h"
#include "platform/kit/third_person_input.h"

void GameManager::HideParachute() { Show(Parachute, false); }

void GameManager::ShowSpecialAttackModel(bool value) {
  Show(SpecialAttack, value);
  Show(MainCharacter, !value);
}

void GameManager::ShowGrapplingModel(bool value) {
  Show(MainCharacter, !value);
  Show(GrapplingCharacter, value);
}

void GameManager::EnablePlayerInput() {
  if (vThirdPersonInput) vThirdPersonInput->SetEnabled(true);
}

void GameManager::ShowActionButtons(bool value) { Show(ActionButtons, value); }

Transform* GameManager::PlayerTransform() const { return Player ? Player->transform() : nullptr; }

bool GameManager::HudShowing() const { return ActionButtons && ActionButtons->activeInHierarchy(); }

void GameManager::ShowPlayerCamera(bool value) { Show(MainPlayerCam, value); }
