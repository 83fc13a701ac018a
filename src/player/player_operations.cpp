#include "player/player_operations.h"

#include "platform/engine/operations.h"
#include "player/player_controller.h"

void RegisterPlayerOperations() {
  Operations::Add("ChangeDetectTarget", &PlayerController::ChangeDetectTarget);
  Operations::Add("ActiveRocket", &PlayerController::ActiveRocket);
  Operations::Add("TargetLock", &PlayerController::TargetLock);
  Operations::Add("ResetTarget", &PlayerController::ResetTarget);
  Operations::Add("ChangeParachuteAnimator", &PlayerController::ChangeParachuteAnimator);
  Operations::Add("ChangeRopeAnimator", &PlayerController::ChangeRopeAnimator);
  Operations::Add("ChangeFreeWalkAni", &PlayerController::ChangeFreeWalkAni);
  Operations::Add("DisableActionBtns", &PlayerController::DisableActionBtns);
  Operations::Add("ReturnJump", &PlayerController::ReturnJump);
}
