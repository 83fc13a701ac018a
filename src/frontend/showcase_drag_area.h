#pragma once
// A screen-space drag area that hands its drags to the object on show and the ground it stands on.
// The final event of a drag reaches their drag handler too (not their drag-end handler), so the
// last movement is applied once more and they spin on by inertia after the finger lifts.
#include "frontend/drag_rotate_object.h"
#include "platform/engine/component.h"

class ShowcaseDragArea final : public Component {
  COMPONENT_NAMED(ShowcaseDragArea, "UIDrage")  // the scenes' and scripts' name for it
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  Ref<DragRotateObject> targetObject;
  Ref<DragRotateObject> baseGround;

  void OnDrag(const PointerEventData& eventData);
  void OnEndDrag(const PointerEventData& eventData);
  // For scripts and the bot: a drag of dx pixels to the right, then its end.
  void Flick(float dx);
};
