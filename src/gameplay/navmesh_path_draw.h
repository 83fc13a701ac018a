#pragma once
// The route guide: a line along the walkable ground from its own position to `destination`,
// redrawn every `recalculationTime` seconds while its object is active. Progression only sets the
// destination and shows or hides the object; the drawing arrives with the navigation mesh.
#include "platform/engine/component.h"
#include "platform/engine/transform.h"

class NavmeshPathDraw final : public Component {
  COMPONENT(NavmeshPathDraw)
 public:
  Ref<Transform> destination;
  bool recalculatePath = true;
  float recalculationTime = 0.1f;  // seconds between redraws
  int groundLayers = ~0;           // layer mask the two ends are projected onto
};
