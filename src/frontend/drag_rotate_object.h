#pragma once
// Turns an object about its own up axis by horizontal dragging; after the drag it spins on by
// inertia, slowing by rotationDamping degrees per frame each second. The slowing is not limited to
// the spin that is left, so a spin smaller than one frame's slowing flips sign every frame: the
// object settles into a small back-and-forth rather than stopping exactly.
#include "platform/engine/component.h"
#include "platform/ui/pointer_event_data.h"

class DragRotateObject final : public Component {
  COMPONENT(DragRotateObject)
 public:
  float rotationSpeed = 0.2f;    // degrees per pixel of horizontal drag
  float rotationDamping = 1.0f;  // degrees per frame, per second

  void OnBeginDrag(const PointerEventData& eventData);
  void OnDrag(const PointerEventData& eventData);
  void OnEndDrag(const PointerEventData& eventData);
  void Update() override;

  float rotationVelocity() const { return _rotationVelocity; }

 private:
  float _rotationVelocity = 0;  // degrees per frame
  bool _dragged = false;
};
