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
  Operations::Add("CancelOnDeathEnemy", &GameManager::CancelOnDeathEnemy);
  Operations::Add("ShowInterstitialOnSprint", &GameManager::ShowInterstitialOnSprint);
  Operations::Add("ShowJumpAdIcon", &GameManager::ShowJumpAdIcon);
  // Powers.
  Operations::Add("AttackFire", &GameManager::AttackFire);
  Operations::Add("ShowHulk", &GameManager::ShowHulk);
  Operations::Add("PlayHulk", &GameManager::PlayHulk);
  Operations::Add("StopHulk", &GameManager::StopHulk);
  Operations::Add("ShowTears", &GameManager::ShowTears);
  Operations::Add("ShowJumpCamera", &GameManager::ShowJumpCamera);
  Operations::Add("CheckPlayerJumped", static_cast<void (GameManager::*)(bool)>(&GameManager::CheckPlayerJumped));
  Operations::Add("EnableRotationCamera", &GameManager::EnableRotationCamera);
  Operations::Add("DisableRotationCamera", &GameManager::DisableRotationCamera);
  // Level flow.
  Operations::Add("StartParachute", &GameManager::StartParachute);
  Operations::Add("JumpOverPlane", &GameManager::JumpOverPlane);
  Operations::Add("GamePause", &GameManager::GamePause);
  Operations::Add("GameResume", &GameManager::GameResume);
  Operations::Add("Home", &GameManager::Home);
  Operations::Add("RestartLevel", &GameManager::RestartLevel);
  Operations::Add("ReloadScene", &GameManager::ReloadScene);
  Operations::Add("DisableAllPanels", &GameManager::DisableAllPanels);
  Operations::Add("PlayerFailed", &GameManager::PlayerFailed);
  Operations::Add("ShowFailedPanel", &GameManager::ShowFailedPanel);
  Operations::Add("HideFailedPanel", &GameManager::HideFailedPanel);
  Operations::Add("RewardRevive", &GameManager::RewardRevive);
  Operations::Add("RevivePlayer", &GameManager::RevivePlayer);
  Operations::Add("ShowSuccess", &GameManager::ShowSuccess);
  Operations::Add("HideFirstPlayPanel", &GameManager::HideFirstPlayPanel);
  Operations::Add("CallReward2000CoinsVideo", &GameManager::CallReward2000CoinsVideo);
  Operations::Add("GetFree2000Coins", &GameManager::GetFree2000Coins);
  Operations::Add("DisablePopUp", &GameManager::DisablePopUp);
}
