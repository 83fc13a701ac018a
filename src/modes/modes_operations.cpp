#include "modes/modes_operations.h"

#include "modes/mode_manager.h"
#include "modes/target_manager.h"
#include "platform/engine/operations.h"

void RegisterModesOperations() {
  using ManageTargets::Tavio::TargetManager;
  Operations::Add("ModeNum", &ModeManager::ModeNum);
  Operations::Add("ModesCheck", &ModeManager::ModesCheck);
  Operations::Add("ShowTargetsPanel", &TargetManager::ShowTargetsPanel);
  Operations::Add("DestroySelf", &TargetManager::DestroySelf);
}
