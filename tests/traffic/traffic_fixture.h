#pragma once
// The city traffic on the engine fixture: a physics world, straight road paths, a spawner that
// knows them, and the game's own vehicle templates.
#include <string>
#include <vector>

#include "content/city_traffic.h"
#include "engine_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "traffic/movement.h"
#include "traffic/npc_vehicle_controller.h"
#include "traffic/vehicle_spawner.h"
#include "traffic/waypoint.h"

class TrafficTest : public EngineTest {
 protected:
  static constexpr float kPhysicsStep = 0.02f;

  void SetUp() override {
    EngineTest::SetUp();
    Physics::Initialize();
  }

  // A straight road along +z from the given start, 400 m long.
  Waypoint* MakeRoad(const std::string& name, Vector3 start) {
    auto* path = Make(name)->AddComponent<Waypoint>();
    for (const float along : {0.0f, 400.0f}) {
      GameObject* point = Make("Point", path->transform());
      point->transform()->SetPosition(start + Vector3(0, 0, along));
      path->points.push_back(point->transform());
    }
    return path;
  }

  // Three parallel roads (main, square, fly-over) 20 m apart, each with its spawn point at its start.
  VehicleSpawner* MakeSpawner(int vehicles) {
    auto* spawner = Make("VehicleSpawner")->AddComponent<VehicleSpawner>();
    spawner->numberOfVehicles = vehicles;
    Ref<GameObject>* spawnPoints[] = {&spawner->MainRoadSpawnPoint, &spawner->SquareRoadSpawnPoint,
                                      &spawner->FlyOverSpawnPoint};
    for (int road = 0; road < 3; ++road) {
      const Vector3 start(20.0f * static_cast<float>(road), 0, 0);
      spawner->Waypoints.push_back(MakeRoad("Road" + std::to_string(road), start));
      GameObject* point = Make("SpawnPoint" + std::to_string(road));
      point->transform()->SetPosition(start);
      *spawnPoints[road] = point;
    }
    return spawner;
  }

  // A car of the game's own templates, placed along its road and heading for the road's end.
  Movement* MakeCar(VehicleSpawner* spawner, float along, RoadType road = RoadType::MainRoad, int look = 0) {
    GameObject* car = Instantiate([look, road](Transform* parent) { return BuildTrafficVehicle(parent, look, road); },
                                  spawner->Waypoints[static_cast<std::size_t>(road)]->points[0]->position() + Vector3(0, 0, along),
                                  IdentityRotation());
    auto* drive = car->GetComponent<Movement>();
    drive->currentPoint = 1;
    return drive;
  }

  void PhysicsSteps(int steps = 1) { Step(steps, kPhysicsStep); }
  static float Along(const Movement* car) { return car->transform()->position().z; }
  int LogsContaining(const std::string& part) const {
    int count = 0;
    for (const Json& line : Trace("log")) count += line["text"].get<std::string>().find(part) != std::string::npos;
    return count;
  }
};
