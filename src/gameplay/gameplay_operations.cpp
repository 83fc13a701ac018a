#include "gameplay/gameplay_operations.h"

#include "gameplay/game_manager.h"
#include "platform/engine/operations.h"

void RegisterGameplayOperations() {
  Operations::Add("OnStart", &GameManager::OnStart);
  Operations::Add("ActiveActionBtns", &GameManager::ActiveActionBtns);
  Operations::Add("EnableRelatedCats", &GameManager::EnableRelatedCats);
  Operations::Add("ActivePlayerObject", &GameManager::ActivePlayerObject);
  Operations::Add("ModesCount", &GameManager::ModesCount);
  Operations::Add("Landed", &GameManager::Landed);
  Operations::Add("EnemysDataControl", &GameManager::EnemysDataControl);
  Operations::Add("ActiveUpgradeObject", &GameManager::ActiveUpgradeObject);
  Operations::Add("ActivePowerButtons", &GameManager::ActivePowerButtons);
  Operations::Add("ShowAbilityPopUp", &GameManager::ShowAbilityPopUp);
  Operations::Add("DisableAbilityPopUp", &GameManager::DisableAbilityPopUp);
  Operations::Add("WhatNextPopUpShow", &GameManager::WhatNextPopUpShow);
  Operations::Add("DisableWhatsNewPopUp", &GameManager::DisableWhatsNewPopUp);
  Operations::Add("ShowWhatNextPopUpOnButton", &GameManager::ShowWhatNextPopUpOnButton);
  Operations::Add("ActiveWhatNextPopUp", &GameManager::ActiveWhatNextPopUp);
  Operations::Add("ActiveCongratulationsPopUp", &GameManager::ActiveCongratulationsPopUp);
  Operations::Add("HideMrec", &GameManager::HideMrec);
}
