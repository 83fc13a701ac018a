#pragma once
// A polyline drawn through its positions (the route guide), in world space or in its transform's
// space, its width running from startWidth at the first point to endWidth at the last.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/material.h"

class LineRenderer final : public Component {
  COMPONENT(LineRenderer)
 public:
  std::vector<Vector3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Material material;
  bool useWorldSpace = true;

  void SetPositions(const std::vector<Vector3>& points) { positions.assign(points.begin(), points.end()); }
  // An index outside 0..positionCount()-1 is refused with a warning.
  void SetPosition(int index, Vector3 point);
  int positionCount() const { return static_cast<int>(positions.size()); }
  // Grows with copies of the last point (or the origin) and shrinks from the end; negative is 0.
  void SetPositionCount(int count);
};
