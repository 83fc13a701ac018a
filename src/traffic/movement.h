#pragma once
// Drives one vehicle along a path, once per physics step: advance the target point when it is
// reached, move straight toward it at `speed`, turn toward it. Cars take their road's path from
// the scene's VehicleSpawner when they start and loop along it; a SpaceShip keeps the path set in
// the scene and raises OnReachPoint every step while it is at the path's last point.
//
// The turning limit is the game time since start times smoothRotationSpeed, in degrees per step,
// so turns are gradual only in the first seconds of a scene and soon become immediate.
//
// A path without points, a destroyed marker or a target index outside the path is reported once
// and the vehicle waits; nothing is read past a list's end.
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"
#include "platform/engine/transform.h"
#include "platform/log/warnings_once.h"
#include "traffic/road_type.h"
#include "traffic/vehicle_spawner.h"
#include "traffic/waypoint.h"

enum class VehicleType { SpaceShip = 0, Cars = 1 };

class Movement final : public Component {
  COMPONENT(Movement)
 public:
  RoadType _RoadType = RoadType::MainRoad;       // chooses a car's path
  Ref<VehicleSpawner> vehicleSpawner;            // the scene's spawner, taken at start
  float speed = 0;                               // world units per second; others write it to stop and go
  Ref<Waypoint> wayPoint;                        // the path being driven
  VehicleType vehicleType = VehicleType::SpaceShip;
  bool sequence = false;                         // follow the points in order
  bool random = false;                           // without sequence: jump to a random point on arrival
  ::wayPointType _wayPointType = ::wayPointType::MainRoad;  // label, not read
  float changePointDistance = 0.2f;              // a point is reached at this distance or closer
  float smoothRotationSpeed = 0.5f;              // degrees per second of game time (see above)
  int currentPoint = 0;                          // index of the target point
  float distanceWaypoint = 0;                    // distance to the target at the last test
  int randomPointIndex = 0;                      // last random choice
  SceneEvent OnReachPoint;                       // a SpaceShip in sequence at its last point

  void Start() override;
  void FixedUpdate() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void TakeRoadPath();
  Transform* Target();  // the target marker, none (reported) when the path cannot be driven
  bool AdvancePoint(const Vector3& at, const Vector3& target);  // whether the point was reached
  void NextInSequence(int count);
  void DriveToward(const Vector3& at, const Quaternion& heading, const Vector3& goal);
  void WarnOnce(std::uint32_t bit, const std::string& text);

  bool applicationQuitting_ = false;
  WarningsOnce warned_;
};
