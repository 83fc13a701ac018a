/*
 * Passes drag events on to up to two rotating objects, skipping one that is not set.
 */
#include "frontend/ui_drage.h"

#include "platform/engine/operations.h"

void UIDrage::OnDrag(const PointerEventData& eventData) {
  if (targetObject) targetObject->OnDrag(eventData);
  if (baseGround) baseGround->OnDrag(eventData);
}

void UIDrage::OnEndDrag(const PointerEventData& eventData) { OnDrag(eventData); }

void UIDrage::Flick(float dx) {
  const PointerEventData drag{{0, 0}, {dx, 0}};
  OnDrag(drag);
  // Ending repeats the movement, so Flick(10) delivers 10 twice.
  OnEndDrag(drag);
}

void UIDrage::RegisterOperations() {
  Operations::Add("Flick", &UIDrage::Flick);
}
