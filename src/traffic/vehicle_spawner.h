#pragma once
// The city's traffic spawner. When it starts it releases numberOfVehicles vehicles one by one,
// spawnDelay apart (after a first wait of spawnDelay), each at the spawn point of its template's
// road; the vehicle's Movement then takes that road's path. A vehicle destroyed during play is
// reported here: it moves to inactiveVehicles and a reactivation pass of its own starts, which
// after respawnDelay puts one vehicle back on the roads for each entry listed then.
//
// Only vehicles this spawner released are listed and replaced; any other vehicle's report (the
// drop vehicle's) is only logged. A destroyed vehicle cannot come back, so the pass creates a fresh vehicle of a random template
// in its place: the traffic keeps its size over a long game however many cars burn.
//
// Scene errors (no templates, a template without Movement, a road without its spawn point or its
// path) are reported once each and cost only the vehicles concerned.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"
#include "platform/log/warnings_once.h"
#include "traffic/road_type.h"
#include "traffic/waypoint.h"

class Movement;

class VehicleSpawner final : public Component {
  COMPONENT(VehicleSpawner)
 public:

  std::vector<Template> vehicleTemplates;         // each builds a vehicle carrying a Movement
  int numberOfVehicles = 0;                       // released at start
  float spawnDelay = 1;                           // seconds of game time before and between releases
  float respawnDelay = 5;                         // seconds of game time before a reactivation pass
  std::vector<Ref<Waypoint>> Waypoints;           // one path per road kind, indexed by RoadType
  Ref<GameObject> MainRoadSpawnPoint;             // where a new vehicle of each road kind appears
  Ref<GameObject> SquareRoadSpawnPoint;
  Ref<GameObject> FlyOverSpawnPoint;
  std::vector<Ref<GameObject>> activeVehicles;    // released and not reported destroyed
  std::vector<Ref<GameObject>> inactiveVehicles;  // reported destroyed, waiting for reactivation
  Ref<GameObject> vehicle;                        // the one handled by the last ActivateVehicle

  void ActivateVehicle();
  // A vehicle's Movement reports its object's destruction here (during play only).
  void VehicleDestroyed(GameObject* vehicle);
  Coroutine ActivateVehiclesWithDelay();
  Coroutine ReactivateVehicles();
  void ReplaceInactive();  // a car for each one that went

  void Awake() override;
  void Start() override;

 private:
  GameObject* CreateVehicle();  // a copy of a random template at its road's spawn point, or none
  bool Releasable(const Movement* movement);  // reported once per kind of fault and road
  const Ref<GameObject>& SpawnPointOf(RoadType road) const;
  void WarnOnce(std::uint32_t bit, const std::string& text);

  WarningsOnce warned_;
};
