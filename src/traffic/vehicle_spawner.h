#pragma once
// The city's traffic spawner. So far it holds what the vehicles read when they start (the scene's
// spawner and its path per road kind) and the bookkeeping of vehicles reported destroyed; the
// release of vehicles and the reactivation pass are not built yet.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "traffic/waypoint.h"

class VehicleSpawner final : public Component {
  COMPONENT(VehicleSpawner)
 public:
  static inline Ref<VehicleSpawner> _Instance;  // the last one created

  std::vector<Ref<Waypoint>> Waypoints;           // one path per road kind, indexed by RoadType
  std::vector<Ref<GameObject>> activeVehicles;    // released and not reported destroyed
  std::vector<Ref<GameObject>> inactiveVehicles;  // reported destroyed, waiting for reactivation

  // A vehicle's Movement reports its object's destruction here (during play only).
  void VehicleDestroyed(GameObject* vehicle);

  void Awake() override;
  void OnDestroy() override;
};
