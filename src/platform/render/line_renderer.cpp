/*
 * Changes a polyline's points singly or by count; the count must cover an index before SetPosition
 * can write it.
 */
#include "platform/render/line_renderer.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/log/debug.h"

void LineRenderer::SetPosition(int index, Vector3 point) {
  if (index < 0 || index >= positionCount()) {
    Debug::LogWarning("LineRenderer '" + gameObject()->Path() + "': position " + std::to_string(index) +
                      " is outside its " + std::to_string(positionCount()) + " points; set the count first");
    return;
  }
  positions[static_cast<std::size_t>(index)] = point;
}

void LineRenderer::SetPositionCount(int count) {
  const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
  const Vector3 fill = positions.empty() ? Vec3::zero : positions.back();
  // Points A, B resized to 4 become A, B, B, B, and resized to 1 leave A.
  positions.resize(wanted, fill);
}
