/*
 * Passes each drag event to whichever of the two rotating objects are set. Flick sends its event
 * through both handlers, so each object receives the dx movement twice.
 */
#include "frontend/showcase_drag_area.h"

#include "platform/engine/operations.h"

void ShowcaseDragArea::OnDrag(const PointerEventData& eventData) {
  if (targetObject) targetObject->OnDrag(eventData);
  if (baseGround) baseGround->OnDrag(eventData);
}

void ShowcaseDragArea::OnEndDrag(const PointerEventData& eventData) { OnDrag(eventData); }

void ShowcaseDragArea::Flick(float dx) {
  const PointerEventData drag{{0, 0}, {dx, 0}};
  OnDrag(drag);
  OnEndDrag(drag);
}

void ShowcaseDragArea::RegisterOperations() {
  Operations::Add("Flick", &ShowcaseDragArea::Flick);
}
