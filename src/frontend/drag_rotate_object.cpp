/*
 * Rotates the object with the pointer and lets it spin on afterwards: OnDrag stores its latest
 * step as the velocity, which Update applies and slows once the drag has ended.
 */
#include "frontend/drag_rotate_object.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace {
// The engine's approximate float comparison: equal within a millionth of the larger magnitude.
bool Approximately(float a, float b) {
  // The tiny floor is what makes two zeros equal, since the comparison is strict.
  return std::abs(a - b) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}
}  // namespace

void DragRotateObject::OnBeginDrag(const PointerEventData&) { _dragged = true; }
void DragRotateObject::OnEndDrag(const PointerEventData&) { _dragged = false; }

void DragRotateObject::OnDrag(const PointerEventData& eventData) {
  // At a speed of 0.2, a 10 pixel move gives 2, applied as -2 degrees.
  _rotationVelocity = eventData.delta.x * rotationSpeed;
  transform()->Rotate({0, -_rotationVelocity, 0});
}

void DragRotateObject::Update() {
  if (_dragged || Approximately(_rotationVelocity, 0)) return;
  const float sign = _rotationVelocity >= 0 ? 1.0f : -1.0f;
  _rotationVelocity -= sign * Time::deltaTime * rotationDamping;
  transform()->Rotate({0, -_rotationVelocity, 0});
}
