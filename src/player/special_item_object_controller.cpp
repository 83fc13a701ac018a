/*
 * Turns the first touch by the player, or a call by name, into one OnPicked event followed by the
 * object's removal.
 */
#include "player/special_item_object_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/log/debug.h"

void SpecialItemObjectController::OnCollisionEnter(const Collision& collision) {
  if (collision.gameObject != nullptr && collision.gameObject->tag == "Player") ItemPicked();
}

void SpecialItemObjectController::ItemPicked() {
  if (_ItemPicked) return;
  // Set before OnPicked runs, so a listener that calls back in returns at once.
  _ItemPicked = true;
  Debug::Log("ItemPicked");
  OnPicked.Invoke();
  Destroy(gameObject());
}

void SpecialItemObjectController::RegisterOperations() {
  Operations::Add("ItemPicked", &SpecialItemObjectController::ItemPicked);
}
