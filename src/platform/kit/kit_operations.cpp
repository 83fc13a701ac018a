#include "platform/kit/kit_operations.h"

#include "platform/engine/operations.h"
#include "platform/kit/free_climb.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/lock_on.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_camera.h"
#include "platform/kit/third_person_input.h"

void RegisterKitOperations() {
  Operations::Add("ChangeHealth", &vHealthController::ChangeHealth);
  Operations::Add("Attack", &vMeleeCombatInput::Attack);
  Operations::Add("NextTarget", &vLockOn::NextTarget);
  Operations::Add("SetLockOn", &vLockOn::SetLockOn);
  Operations::Add("ResetLockOn", &vLockOn::ResetLockOn);
  Operations::Add("OpenParachute", &vParachuteController::OpenParachute);
  Operations::Add("Jump", &vThirdPersonInput::Jump);
  Operations::Add("Sprint", &vThirdPersonInput::Sprint);
  Operations::Add("ExitClimb", &vFreeClimb::ExitClimb);
  Operations::Add("ChangeState", &vThirdPersonCamera::ChangeState);
}
