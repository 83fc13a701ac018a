#include "player/player_operations.h"

#include "platform/engine/operations.h"
#include "platform/tween/tween_animation.h"
#include "player/grapple.h"
#include "player/player_controller.h"
#include "player/special_item_object_controller.h"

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
  Operations::Add("Detatch", &Grapple::Detatch);
  Operations::Add("ItemPicked", &SpecialItemObjectController::ItemPicked);
  Operations::Add("Play", &TweenAnimation::Play);  // the knocked-away props' tweens
}
