/*
 * Calls each listed component's own registration, so one call covers them all. A component added
 * to the kit needs its include and its line here, or this call leaves its operations out.
 */
#include "platform/kit/kit_operations.h"

#include "platform/kit/dodge.h"
#include "platform/kit/free_climb.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/lock_on.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_camera.h"
#include "platform/kit/third_person_input.h"

void RegisterKitOperations() {
  vHealthController::RegisterOperations();
  vMeleeCombatInput::RegisterOperations();
  vLockOn::RegisterOperations();
  vParachuteController::RegisterOperations();
  vThirdPersonInput::RegisterOperations();
  vFreeClimb::RegisterOperations();
  vDodge::RegisterOperations();
  vThirdPersonCamera::RegisterOperations();
}
