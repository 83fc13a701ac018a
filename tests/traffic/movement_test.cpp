// Vehicles on their paths: point advance, moving, turning, the road paths cars take from the
// spawner, and what a vehicle's end tells the spawner.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/random.h"
#include "traffic/move_obstacle.h"
#include "traffic/movement.h"
#include "traffic/vehicle_spawner.h"
#include "traffic/waypoint.h"

namespace {

// Adds paths, vehicles and a spawner to the engine fixture. Most tests step in frames of
// kPhysicsStep, so the distance a vehicle covers in a step is its speed times 0.02: speed 10 gives
// 0.2 m. The expected positions below are worked out that way.
class MovementTest : public EngineTest {
 protected:
  static constexpr float kPhysicsStep = 0.02f;

  // The markers become children of the path object and enter points in the order of the corners,
  // which is the order a vehicle in sequence mode follows.
  Waypoint* MakePath(std::initializer_list<Vector3> corners, const std::string& name = "Path") {
    GameObject* object = Make(name);
    auto* path = object->AddComponent<Waypoint>();
    int i = 0;
    for (const Vector3& corner : corners) {
      GameObject* point = Make("Point" + std::to_string(i++), object->transform());
      point->transform()->SetPosition(corner);
      path->points.push_back(point->transform());
    }
    return path;
  }

  // Vehicles run in sequence mode unless a test clears the flag. The remaining settings, such as
  // the road, are set by the tests before the first step.
  Movement* MakeVehicle(VehicleType type, Vector3 at, Waypoint* path, float speed, const std::string& name = "Vehicle") {
    GameObject* object = Make(name);
    object->transform()->SetPosition(at);
    auto* vehicle = object->AddComponent<Movement>();
    vehicle->vehicleType = type;
    vehicle->wayPoint = path;
    vehicle->speed = speed;
    vehicle->sequence = true;
    return vehicle;
  }

  // The position in the list matters: a car looks its path up by road, in the order main road,
  // square road, fly-over.
  VehicleSpawner* MakeSpawner(std::vector<Ref<Waypoint>> paths) {
    auto* spawner = Make("VehicleSpawner")->AddComponent<VehicleSpawner>();
    spawner->Waypoints = std::move(paths);
    return spawner;
  }

  // One frame that holds exactly one physics step.
  void PhysicsSteps(int steps = 1) { Step(steps, kPhysicsStep); }

  static Vector3 At(const Movement* vehicle) { return vehicle->transform()->position(); }
  static Vector3 PointOf(const Waypoint* path, int i) { return path->points[static_cast<std::size_t>(i)]->position(); }
  bool Logged(const std::string& text) const { return !Trace("log", "text", text).empty(); }
  // Counts the log lines that hold the part, not its occurrences; a line with two still adds one.
  int LogsContaining(const std::string& part) const {
    int count = 0;
    for (const Json& line : Trace("log")) count += line["text"].get<std::string>().find(part) != std::string::npos;
    return count;
  }
};

TEST_F(MovementTest, ACarOnAFourPointPathTargetsEachPointInTurnAndLoopsForever) {
  Waypoint* path = MakePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  // 10 m a step: it lands on each point in one step and counts it reached in the next.
  Movement* car = MakeVehicle(VehicleType::Cars, {0, 0, 0}, path, 500);
  std::vector<int> targets;
  for (int i = 0; i < 9; ++i) {
    PhysicsSteps();
    targets.push_back(car->currentPoint);
    EXPECT_LT(glm::distance(At(car), PointOf(path, car->currentPoint)), 1e-4f) << "step " << i;
  }
  // The car starts on point 0, so the first step already targets point 1. Eight steps make two
  // rounds and the ninth begins the third.
  EXPECT_EQ(targets, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(path->pCount, 4);
}

TEST_F(MovementTest, ASpaceShipAtItsLastPointStaysAndRaisesOnReachPointEveryStep) {
  Waypoint* path = MakePath({{0, 100, 0}, {0, 100, 1}});
  Movement* ship = MakeVehicle(VehicleType::SpaceShip, {0, 100, 0}, path, 10);
  int raised = 0;
  ship->OnReachPoint.AddListener([&raised] { ++raised; });
  PhysicsSteps(5);  // 0.2 m a step: 1 m away, on the point after five steps
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(ship->currentPoint, 1);
  // The ship landed in the fifth step, and an arrival is noticed in the step after it, so steps
  // six to nine raise the event once each. Point 0, where the ship began, raised nothing because
  // it is not the last point.
  PhysicsSteps(4);
  EXPECT_EQ(raised, 4);
  EXPECT_EQ(ship->currentPoint, 1) << "it keeps its last point";
  EXPECT_LT(glm::distance(At(ship), PointOf(path, 1)), 1e-4f);
  EXPECT_LT(AngleBetween(ship->transform()->rotation(), IdentityRotation()), 0.2f) << "still facing along its path";
}

TEST_F(MovementTest, AListenerThatSwapsThePathIsFollowedInTheSameStep) {
  Waypoint* path = MakePath({{0, 0, 0}});
  Waypoint* onward = MakePath({{0, 0, 5}, {0, 0, 10}}, "Onward");
  Movement* ship = MakeVehicle(VehicleType::SpaceShip, {0, 0, 0}, path, 10);
  const Ref<Movement> handle(ship);
  // The path's only point is also its last and the ship stands on it, so the event comes in the
  // first step. The 0.2 m expected below is covered only if the vehicle reads its path and target
  // again after the listeners have run; with the old point it would stay at 0.
  ship->OnReachPoint.AddListener([handle, onward] {
    handle->wayPoint = onward;
    handle->currentPoint = 1;
  });
  PhysicsSteps();
  EXPECT_NEAR(At(ship).z, 0.2f, 1e-4f) << "heads for the new path's point at once";
}

TEST_F(MovementTest, SpeedZeroStaysButStillTurnsAndSpeedTenMovesTenUnitsASecond) {
  Waypoint* path = MakePath({{10, 0, 0}});
  Movement* car = MakeVehicle(VehicleType::SpaceShip, {0, 0, 0}, path, 0);
  StepSeconds(5);  // the turning limit has grown past a right angle by now
  EXPECT_EQ(At(car), Vector3(0, 0, 0));
  EXPECT_LT(glm::distance(car->transform()->forward(), Vector3(1, 0, 0)), 1e-3f) << "turned to face its point";
  car->speed = 10;
  // 25 steps of 0.02 s are half a second, which makes 5 m at speed 10, halfway to the point. The
  // tolerance takes up the rounding of the summed steps.
  PhysicsSteps(25);
  EXPECT_NEAR(At(car).x, 5, 1e-3f);
}

TEST_F(MovementTest, AStepLongerThanTheRemainingDistanceLandsExactlyAndCountsInTheNextStep) {
  Waypoint* path = MakePath({{0, 0, 0.3f}, {0, 0, 5}});
  Movement* car = MakeVehicle(VehicleType::Cars, {0, 0, 0}, path, 20);  // 0.4 m a step
  PhysicsSteps();
  EXPECT_EQ(At(car), PointOf(path, 0)) << "placed on the point, not past it";
  EXPECT_EQ(car->currentPoint, 0);
  // The distance is the one measured before the move, so it still reads 0.3 although the car now
  // stands on the point.
  EXPECT_NEAR(car->distanceWaypoint, 0.3f, 1e-5f);
  PhysicsSteps();
  EXPECT_EQ(car->currentPoint, 1);
  EXPECT_FLOAT_EQ(car->distanceWaypoint, 0);
  // The step that counts the point as reached also moves on toward the next one: 0.3 + 0.4 = 0.7.
  EXPECT_NEAR(At(car).z, 0.7f, 1e-5f);
}

TEST_F(MovementTest, VehiclesFollowThePointsHeightsAndAMovedMarker) {
  Waypoint* path = MakePath({{0, 3, 4}});
  Movement* ship = MakeVehicle(VehicleType::SpaceShip, {0, 0, 0}, path, 5);  // 0.1 m a step
  PhysicsSteps(10);
  // The point is 5 m away (3 up, 4 forward), so one metre of travel splits into 0.6 up and 0.8
  // forward.
  EXPECT_LT(glm::distance(At(ship), Vector3(0, 0.6f, 0.8f)), 1e-4f) << "straight toward it, climbing too";
  // The marker is moved to the ship's present height, so the next metre is all forward: 0.8
  // becomes 1.8. This holds only if the marker's position is read anew while driving.
  path->points[0]->SetPosition({0, 0.6f, 10});
  PhysicsSteps(10);
  EXPECT_LT(glm::distance(At(ship), Vector3(0, 0.6f, 1.8f)), 1e-4f);
}

TEST_F(MovementTest, RandomModeJumpsToAnyPointOnArrivalAndWithoutAModeTheTargetNeverChanges) {
  // A fixed seed makes the 60 draws the same in every run, so the checks on them cannot pass at
  // one time and fail at another.
  Random::InitState(7);
  Waypoint* path = MakePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  // Speed 1000 is 20 m a step, more than the whole 3 m path, so the roamer lands on its target in
  // one step and draws a new one in the next.
  Movement* roamer = MakeVehicle(VehicleType::Cars, {0, 0, 0}, path, 1000, "Roamer");
  roamer->sequence = false;
  roamer->random = true;
  Movement* idle = MakeVehicle(VehicleType::Cars, {0, 0, 0}, path, 1000, "Idle");
  idle->sequence = false;
  std::set<int> chosen;
  bool repeated = false;
  int previous = roamer->currentPoint;
  for (int i = 0; i < 60; ++i) {
    PhysicsSteps();
    EXPECT_EQ(roamer->currentPoint, roamer->randomPointIndex);
    EXPECT_GE(roamer->currentPoint, 0);
    EXPECT_LT(roamer->currentPoint, 4);
    chosen.insert(roamer->currentPoint);
    // The first pass is left out because the value before it was the starting target and not a
    // draw.
    repeated |= i > 0 && roamer->currentPoint == previous;
    previous = roamer->currentPoint;
  }
  EXPECT_EQ(chosen.size(), 4u) << "every point is chosen";
  EXPECT_TRUE(repeated) << "the same point may come again";
  EXPECT_EQ(idle->currentPoint, 0);
  EXPECT_EQ(At(idle), PointOf(path, 0));
}

TEST_F(MovementTest, TheTurningLimitGrowsWithTheGameTimeSinceStart) {
  struct Case {
    double startAt;        // seconds of game time before the vehicle appears
    float smoothRotation;  // degrees per second of game time
  };
  // The start times have to rise: the clock runs on from case to case, and the loop steps only the
  // difference to the next one.
  for (const Case c : {Case{1, 0.5f}, Case{4, 0.5f}, Case{10, 2}, Case{60, 0.5f}, Case{200, 0.5f}}) {
    StepSeconds(c.startAt - Time::time, kPhysicsStep);
    // With speed 0 the point stays exactly 90 degrees to the right, so the angle measured below
    // comes from the turning limit alone.
    Movement* car = MakeVehicle(VehicleType::Cars, {0, 0, 0}, MakePath({{10, 0, 0}}), 0);  // a right turn away
    car->smoothRotationSpeed = c.smoothRotation;
    PhysicsSteps();
    // The limit is the game time multiplied by the rate: about 0.5, 2, 20 and 30 degrees for the
    // first four cases. The last would allow 100, but the turn ends at 90, when the car faces its
    // point.
    const float expected = std::min(90.0f, static_cast<float>(Time::time) * c.smoothRotation);
    EXPECT_NEAR(AngleBetween(car->transform()->rotation(), IdentityRotation()), expected, 0.01f) << "at " << Time::time;
    // Destroyed objects last until the end of the frame, so car can still be read on the next line
    // to reach its path.
    Destroy(car->gameObject());
    Destroy(car->wayPoint->gameObject());
  }
}

TEST_F(MovementTest, AVehicleOnItsPointKeepsItsHeading) {
  Waypoint* path = MakePath({{0, 0, 0}});
  Movement* ship = MakeVehicle(VehicleType::SpaceShip, {0, 0, 0}, path, 10);
  // The direction to a point the ship already stands on has no length and so gives no heading.
  // Starting 135 degrees off the world's forward makes a turn toward that default show up.
  const Quaternion heading = Euler({0, 135, 0});
  ship->transform()->SetRotation(heading);
  StepSeconds(3, kPhysicsStep);
  EXPECT_LT(AngleBetween(ship->transform()->rotation(), heading), 0.1f) << "not turned to the world's forward";
}

TEST_F(MovementTest, CarsTakeTheirRoadsPathFromTheSpawnerOtherKindsKeepTheirOwn) {
  Waypoint* main = MakePath({{0, 0, 0}}, "MainRoad");
  Waypoint* square = MakePath({{0, 0, 0}}, "SquareRoad");
  Waypoint* flyOver = MakePath({{0, 0, 0}}, "FlyOver");
  Waypoint* own = MakePath({{0, 0, 0}}, "Own");
  VehicleSpawner* spawner = MakeSpawner({main, square, flyOver});
  struct Case {
    VehicleType type;
    RoadType road;
    Waypoint* expected;
  };
  for (const Case c : {Case{VehicleType::Cars, RoadType::MainRoad, main}, Case{VehicleType::Cars, RoadType::SquareRoad, square},
                       Case{VehicleType::Cars, RoadType::FlyOver, flyOver},
                       Case{VehicleType::SpaceShip, RoadType::FlyOver, own}}) {
    // Each vehicle begins with its own path, so the spawner's path has to replace it for the cars.
    // The space ship finds the spawner as well, and its road has a path there, yet it must keep
    // its own.
    Movement* vehicle = MakeVehicle(c.type, {0, 0, 0}, own, 1);
    vehicle->_RoadType = c.road;
    // The path is chosen in the vehicle's first frame, so the road has to be set before this step.
    Step();
    EXPECT_EQ(vehicle->vehicleSpawner, spawner);
    EXPECT_EQ(vehicle->wayPoint, c.expected) << "road " << static_cast<int>(c.road);
  }
  EXPECT_EQ(main->instance, main);
}

TEST_F(MovementTest, ACarWithoutItsRoadsPathKeepsItsOwnAndSaysWhy) {
  Waypoint* own = MakePath({{0, 0, 5}}, "Own");
  MakeSpawner({MakePath({{0, 0, 0}}, "MainRoad")});  // no square road, no fly-over
  Movement* car = MakeVehicle(VehicleType::Cars, {0, 0, 0}, own, 10);
  car->_RoadType = RoadType::FlyOver;
  PhysicsSteps(2);
  EXPECT_EQ(car->wayPoint, own);
  // Two steps of 0.2 m along its own path: the missing road path is reported but does not stop the
  // car.
  EXPECT_NEAR(At(car).z, 0.4f, 1e-4f);
  EXPECT_EQ(LogsContaining("has no path for road 2"), 1);
}

TEST_F(MovementTest, APathThatCannotBeDrivenIsReportedOnceAndTheVehicleWaits) {
  struct Case {
    const char* what;
    void (*spoil)(Movement*);
    const char* message;
  };
  const Case cases[] = {
      {"an empty path", [](Movement* v) { v->wayPoint->points.clear(); }, "has no points"},
      {"a destroyed marker", [](Movement* v) { Destroy(v->wayPoint->points[0]->gameObject()); }, "was destroyed"},
      {"no path", [](Movement* v) { v->wayPoint = nullptr; }, nullptr},
  };
  for (const Case& c : cases) {
    EventTrace::StartCapture();
    Movement* vehicle = MakeVehicle(VehicleType::SpaceShip, {0, 0, 0}, MakePath({{0, 0, 5}}), 10);
    c.spoil(vehicle);
    PhysicsSteps();  // a destroyed marker goes at the end of this frame
    // The position is taken after the first step because a destroyed marker still exists during it
    // and the vehicle may move toward it. From then on the vehicle must not move.
    const Vector3 stopped = At(vehicle);
    PhysicsSteps(10);
    EXPECT_EQ(At(vehicle), stopped) << c.what;
    // For a vehicle with no path the case checks only that it stays where it is, not what is
    // logged.
    if (c.message != nullptr) {
      EXPECT_EQ(LogsContaining(c.message), 1) << c.what;
    }
  }
}

TEST_F(MovementTest, ATargetOutsideThePathRestartsItFromPointZero) {
  Waypoint* path = MakePath({{0, 0, 5}, {0, 0, 10}});
  Movement* car = MakeVehicle(VehicleType::Cars, {0, 0, 0}, path, 10);
  // The valid targets of this path are 0 and 1.
  car->currentPoint = 7;
  PhysicsSteps();
  EXPECT_EQ(car->currentPoint, 0);
  // The target is put back to point 0 and the car moves its 0.2 m in the same step, so no step is
  // lost.
  EXPECT_NEAR(At(car).z, 0.2f, 1e-4f);
  EXPECT_EQ(LogsContaining("is outside its path of 2 points"), 1);
}

TEST_F(MovementTest, AVehicleDestroyedDuringPlayIsReportedToTheSpawner) {
  VehicleSpawner* spawner = MakeSpawner({});
  Movement* car = MakeVehicle(VehicleType::Cars, {0, 0, 0}, MakePath({{0, 0, 5}}), 10);
  Movement* other = MakeVehicle(VehicleType::Cars, {0, 0, 0}, car->wayPoint.get(), 10, "Other");
  // The lists are filled by hand, as these vehicles were not made by the spawner; without an entry
  // there would be nothing to move to the inactive list.
  spawner->activeVehicles = {car->gameObject(), other->gameObject()};
  // Both vehicles need a frame to find the spawner before one of them is destroyed.
  Step();
  GameObject* destroyed = car->gameObject();
  Destroy(destroyed);
  EXPECT_FALSE(Logged("Vehicle destroyed!")) << "not before the end of the frame";
  Step();
  EXPECT_TRUE(Logged("Vehicle destroyed!"));
  ASSERT_EQ(spawner->activeVehicles.size(), 1u);
  EXPECT_EQ(spawner->activeVehicles[0], other->gameObject());
  ASSERT_EQ(spawner->inactiveVehicles.size(), 1u);
  EXPECT_EQ(spawner->inactiveVehicles[0], nullptr) << "the entry of a destroyed vehicle reads as none";
}

TEST_F(MovementTest, NothingIsReportedAtShutdownNorWhenTheSpawnerGoesFirst) {
  // The vehicle comes first in the scene, so it goes before the spawner when the scene is torn down.
  MakeVehicle(VehicleType::Cars, {0, 0, 0}, MakePath({{0, 0, 5}}), 10);
  VehicleSpawner* spawner = MakeSpawner({});
  Step();
  // The quit notice has to come before the unloading. The vehicle goes while its spawner still
  // exists, so the notice is what tells this end from one during play.
  FrameLoop::NotifyApplicationQuit();
  SceneManager::UnloadAll();
  EXPECT_FALSE(Logged("Vehicle destroyed!")) << "at shutdown";

  spawner = MakeSpawner({});
  Movement* car = MakeVehicle(VehicleType::Cars, {0, 0, 0}, MakePath({{0, 0, 5}}), 10);
  Step();
  Destroy(spawner->gameObject());
  // This frame completes the spawner's end before the car is destroyed, so the car is left with no
  // spawner to tell.
  Step();
  Destroy(car->gameObject());
  Step();
  EXPECT_FALSE(Logged("Vehicle destroyed!")) << "a destroyed spawner is not told";
  EXPECT_EQ(SceneManager::GetActiveScene()->Service<VehicleSpawner>(), nullptr);
}

TEST_F(MovementTest, AnObstacleSpinsAboutItsOwnUpAxisAtItsSpeed) {
  GameObject* prop = Make("Obstacle");
  // The tilt sets the prop's own up axis apart from the world's; a spin about the world's up would
  // swing the axis and fail the first check.
  prop->transform()->SetRotation(Euler({30, 0, 0}));
  const Vector3 up = prop->transform()->up();
  prop->AddComponent<moveObstacle>();
  StepSeconds(2);
  EXPECT_LT(glm::distance(prop->transform()->up(), up), 1e-4f) << "the axis holds still";
  // 10 degrees after two seconds means a default speed of 5 degrees a second.
  EXPECT_NEAR(AngleBetween(prop->transform()->rotation(), Euler({30, 0, 0})), 10, 0.05f);
}

}  // namespace
