/*
 * Gathers the operation registration of four player-side classes into one call, so start-up code
 * needs only this function.
 */
#include "player/player_operations.h"

#include "platform/tween/tween_animation.h"
#include "player/grapple.h"
#include "player/player_controller.h"
#include "player/special_item_object_controller.h"

void RegisterPlayerOperations() {
  PlayerController::RegisterOperations();
  Grapple::RegisterOperations();
  SpecialItemObjectController::RegisterOperations();
  TweenAnimation::RegisterOperations();
}
