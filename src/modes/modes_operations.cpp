#include "modes/modes_operations.h"

#include "modes/boss_fight_manager.h"
#include "modes/mode_manager.h"
#include "modes/target_manager.h"
#include "modes/timer_controller.h"
#include "platform/engine/operations.h"

void RegisterModesOperations() {
  using ManageTargets::Tavio::TargetManager;
  Operations::Add("ModeNum", &ModeManager::ModeNum);
  Operations::Add("ModesCheck", &ModeManager::ModesCheck);
  Operations::Add("ShowTargetsPanel", &TargetManager::ShowTargetsPanel);
  Operations::Add("HideTargetsPanel", &TargetManager::HideTargetsPanel);
  Operations::Add("TargetCount", &TargetManager::TargetCount);
  Operations::Add("DestroySelf", &TargetManager::DestroySelf);
  Operations::Add("ShowTargetsPanel", &BossFightManager::ShowTargetsPanel);
  Operations::Add("HideTargetsPanel", &BossFightManager::HideTargetsPanel);
  Operations::Add("TargetCount", &BossFightManager::TargetCount);
  Operations::Add("UpdateLevel", &BossFightManager::UpdateLevel);
  Operations::Add("StartTimer", &TimerController::StartTimer);
  Operations::Add("ShowPopupPanel", &TimerController::ShowPopupPanel);
  Operations::Add("DisablePopUpPanel", &TimerController::DisablePopUpPanel);
}
