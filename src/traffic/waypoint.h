#pragma once
// A path of the city traffic: point markers in driving order. Vehicles read the markers' positions
// every physics step, so moving a marker moves the path. A path must have at least one point.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"
#include "traffic/road_type.h"

class Waypoint final : public Component {
  COMPONENT(Waypoint)
 public:
  Ref<Waypoint> instance;                                  // itself, from creation
  ::wayPointType wayPointType = ::wayPointType::MainRoad;  // which road the path belongs to (label)
  std::vector<Ref<Transform>> points;                      // the path's corners in driving order
  int pCount = 0;                                          // number of points, counted at start

  void Awake() override;
  void Start() override;
};
