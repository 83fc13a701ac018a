/*
 * Gathers the registrations of four mode classes behind one call, so its caller need not know
 * those classes.
 */
#include "modes/modes_operations.h"

#include "modes/boss_fight_manager.h"
#include "modes/mode_manager.h"
#include "modes/target_manager.h"
#include "modes/timer_controller.h"

void RegisterModesOperations() {
  ModeManager::RegisterOperations();
  ManageTargets::Tavio::TargetManager::RegisterOperations();
  BossFightManager::RegisterOperations();
  TimerController::RegisterOperations();
}
