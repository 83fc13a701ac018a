// The traffic's release at start, the report of a destroyed vehicle and the reactivation pass
// that keeps the traffic at its size, and the scene errors it survives.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/random.h"
#include "traffic_fixture.h"

namespace {

// Runs a spawner against simulated time and follows vehicles between its two lists: a released one
// is in activeVehicles, and its destruction moves the entry to inactiveVehicles until a pass
// replaces it. Tests set the templates and counts before the first frame, then compare the lists
// with the spawn, death and log events.
class VehicleSpawnerTest : public TrafficTest {};

TEST_F(VehicleSpawnerTest, VehiclesAreReleasedOneBySpawnDelayApartAtTheirRoadsStart) {
  VehicleSpawner* spawner = MakeSpawner(3);
  // One template per road: each appears at its own road's spawn point, facing along it.
  for (const RoadType road : {RoadType::MainRoad, RoadType::SquareRoad, RoadType::FlyOver}) {
    // The road is captured by value, since the template is called after this loop has ended. All
    // three use look 1, so the first spawn is a Van whichever template is chosen.
    spawner->vehicleTemplates.push_back([road](Transform* parent) { return BuildTrafficVehicle(parent, 1, road); });
  }
  // If a vehicle released here simply drove where its point faces, it would leave x = 20 and fail
  // the position check below.
  spawner->SquareRoadSpawnPoint->transform()->SetRotation(Euler({0, 90, 0}));
  std::vector<double> releasedAt;
  for (int frame = 0; frame < 5 * 60; ++frame) {
    const std::size_t before = spawner->activeVehicles.size();
    Step();
    // The list growing during a frame marks a release, stamped with that frame's time. The first
    // is due after one full delay, not at time zero, so the three fall at 1, 2 and 3 s.
    if (spawner->activeVehicles.size() > before) releasedAt.push_back(Time::time);
  }
  ASSERT_EQ(releasedAt.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(releasedAt[i], 1.0 + static_cast<double>(i), 0.02) << "release " << i;
  const auto spawns = Trace("spawn", "kind", "vehicle");
  ASSERT_EQ(spawns.size(), 3u);
  EXPECT_EQ(spawns[0]["object"], "Van");
  for (const Ref<GameObject>& vehicle : spawner->activeVehicles) {
    auto* drive = vehicle->GetComponent<Movement>();
    // The road type's number doubles as the index into Waypoints, which MakeSpawner fills in the
    // same order.
    const auto road = static_cast<std::size_t>(drive->_RoadType);
    EXPECT_EQ(drive->wayPoint, spawner->Waypoints[road]) << "drives its own road";
    EXPECT_NEAR(vehicle->transform()->position().x, 20.0f * static_cast<float>(road), 1e-3f) << "started on its road";
  }
  EXPECT_EQ(spawner->vehicle, spawner->activeVehicles.back());
}

TEST_F(VehicleSpawnerTest, WithNoVehiclesToReleaseNothingComes) {
  VehicleSpawner* spawner = MakeSpawner(0);
  // A usable template is present, so the count of zero is the only thing that keeps vehicles away.
  spawner->vehicleTemplates.push_back([](Transform* parent) { return BuildTrafficVehicle(parent, 0, RoadType::MainRoad); });
  StepSeconds(5);
  EXPECT_TRUE(spawner->activeVehicles.empty());
  EXPECT_TRUE(Trace("spawn").empty());
}

// The pass lists what is waiting when its wait ends, so vehicles destroyed a moment apart are each
// replaced once and the traffic keeps its size; a plain reuse of the destroyed entries would
// replace none of them.
TEST_F(VehicleSpawnerTest, EachDestroyedVehicleIsReplacedOnceByAFreshOneAfterRespawnDelay) {
  VehicleSpawner* spawner = MakeSpawner(4);
  spawner->vehicleTemplates.push_back([](Transform* parent) { return BuildTrafficVehicle(parent, 0, RoadType::MainRoad); });
  spawner->spawnDelay = 0.5f;
  // At half a second apart the four releases are done by 2 s, so none of them can blur the counts
  // that follow.
  StepSeconds(3);
  ASSERT_EQ(spawner->activeVehicles.size(), 4u);
  // Both handles are taken before anything is destroyed: losing the first vehicle shortens the
  // list, and index 1 would then mean another one.
  const Ref<GameObject> first = spawner->activeVehicles[0];
  const Ref<GameObject> second = spawner->activeVehicles[1];
  Destroy(first.get());
  StepSeconds(2);
  Destroy(second.get());
  Step();
  EXPECT_EQ(LogsContaining("Vehicle destroyed!"), 2);
  EXPECT_EQ(spawner->activeVehicles.size(), 2u);
  EXPECT_EQ(spawner->inactiveVehicles.size(), 2u);
  EXPECT_EQ(Trace("death", "op", "destroy").size(), 2u);
  // The first vehicle went at about 3 s and the second at about 5 s. This wait ends just before 8
  // s, when the first pass is due, five seconds after the first loss.
  StepSeconds(2.9);
  EXPECT_EQ(spawner->activeVehicles.size(), 2u) << "not before respawnDelay";
  StepSeconds(0.2);  // the first pass: both waiting entries
  EXPECT_EQ(spawner->activeVehicles.size(), 4u);
  EXPECT_TRUE(spawner->inactiveVehicles.empty());
  StepSeconds(3);  // the second pass finds nothing left
  EXPECT_EQ(spawner->activeVehicles.size(), 4u);
  // Four releases and two replacements; a vehicle replaced by both passes would make it more.
  EXPECT_EQ(Trace("spawn", "kind", "vehicle").size(), 6u);
  for (const Ref<GameObject>& vehicle : spawner->activeVehicles) EXPECT_TRUE(vehicle) << "every listed vehicle is alive";
}

TEST_F(VehicleSpawnerTest, AVehicleDestroyedWhileTheReleaseGoesOnIsStillReplaced) {
  VehicleSpawner* spawner = MakeSpawner(5);
  spawner->vehicleTemplates.push_back([](Transform* parent) { return BuildTrafficVehicle(parent, 0, RoadType::MainRoad); });
  // Only the release at 1 s has happened; the other four are still to come when the vehicle is
  // destroyed.
  StepSeconds(1.5);
  ASSERT_EQ(spawner->activeVehicles.size(), 1u);
  Destroy(spawner->activeVehicles[0].get());
  // Long enough for the remaining releases, up to about 5 s, and for the replacement at about 6.5
  // s. Five releases and one replacement give the six spawns.
  StepSeconds(10);
  EXPECT_EQ(spawner->activeVehicles.size(), 5u) << "the release's four more and the replacement";
  EXPECT_EQ(Trace("spawn", "kind", "vehicle").size(), 6u);
}

TEST_F(VehicleSpawnerTest, AVehicleItDidNotReleaseIsOnlyLoggedNeitherListedNorReplaced) {
  VehicleSpawner* spawner = MakeSpawner(0);
  spawner->vehicleTemplates.push_back([](Transform* parent) { return BuildTrafficVehicle(parent, 0, RoadType::MainRoad); });
  // Built directly from the template, so the spawner never lists it although it stands on one of
  // its roads.
  Movement* dropVehicle = MakeCar(spawner, 30);
  Step();
  Destroy(dropVehicle->gameObject());
  // Outlasts the respawn delay, so a replacement would have shown up by now.
  StepSeconds(7);
  EXPECT_EQ(LogsContaining("Vehicle destroyed!"), 1);
  EXPECT_TRUE(spawner->inactiveVehicles.empty());
  EXPECT_TRUE(spawner->activeVehicles.empty());
  EXPECT_TRUE(Trace("spawn").empty());
  EXPECT_TRUE(Trace("death").empty());
}

TEST_F(VehicleSpawnerTest, AWaitingVehicleThatStillExistsIsPutBackRatherThanCopied) {
  VehicleSpawner* spawner = MakeSpawner(0);
  spawner->vehicleTemplates.push_back([](Transform* parent) { return BuildTrafficVehicle(parent, 0, RoadType::MainRoad); });
  Movement* parked = MakeCar(spawner, 30);
  parked->gameObject()->SetActive(false);
  // Puts a live but inactive object on the waiting list by hand, then calls the pass directly
  // instead of waiting for its delay. The same object must come back, which the comparison with
  // spawner->vehicle shows.
  spawner->inactiveVehicles.push_back(parked->gameObject());
  spawner->ActivateVehicle();
  EXPECT_EQ(spawner->vehicle, parked->gameObject());
  EXPECT_TRUE(parked->gameObject()->activeSelf());
  EXPECT_TRUE(spawner->inactiveVehicles.empty());
  ASSERT_EQ(spawner->activeVehicles.size(), 1u);
}

TEST_F(VehicleSpawnerTest, SceneErrorsAreReportedOnceAndCostOnlyTheVehiclesConcerned) {
  struct Case {
    const char* what;
    // Breaks one thing in a spawner that is otherwise complete. Captureless lambdas convert to
    // this plain function pointer.
    void (*spoil)(VehicleSpawner*);
    const char* message;
    bool someReleased;  // of the four, those the error does not concern
  };
  const Case cases[] = {
      {"no templates", [](VehicleSpawner* s) { s->vehicleTemplates.clear(); }, "vehicleTemplates is empty", false},
      {"a template without Movement",
       [](VehicleSpawner* s) { s->vehicleTemplates = {[](Transform* parent) { return GameObject::Create("Crate", parent); }}; },
       "has no Movement", false},
      {"a template that builds nothing", [](VehicleSpawner* s) { s->vehicleTemplates = {Template{}}; }, "builds no object", false},
      {"a road without its spawn point", [](VehicleSpawner* s) { s->FlyOverSpawnPoint = nullptr; }, "no spawn point is set for road 2", true},
      {"a road without its path", [](VehicleSpawner* s) { s->Waypoints.resize(2); }, "no path with points for road 2", true},
      {"a road whose path is empty", [](VehicleSpawner* s) { s->Waypoints[2]->points.clear(); }, "no path with points for road 2", true},
  };
  for (const Case& c : cases) {
    EventTrace::StartCapture();
    // Clears away the previous case's spawner and vehicles, which would otherwise go on running
    // and add to this case's events.
    SceneManager::UnloadAll();
    VehicleSpawner* spawner = MakeSpawner(4);
    // Two of each: main-road and fly-over vehicles, alternating.
    spawner->vehicleTemplates = {[](Transform* parent) { return BuildTrafficVehicle(parent, 0, RoadType::MainRoad); },
                                 [](Transform* parent) { return BuildTrafficVehicle(parent, 0, RoadType::FlyOver); }};
    // Must follow the assignment of the templates, which would undo the cases that clear or
    // replace them, and come before the first frame.
    c.spoil(spawner);
    // Makes random choices repeat from run to run. The road cases need at least one main-road and
    // one fly-over vehicle among the four, or the bounds below would not hold.
    Random::InitState(3);
    StepSeconds(6);
    // Several of the four releases can fail for the same reason, yet the message may appear only
    // once.
    EXPECT_EQ(LogsContaining(c.message), 1) << c.what;
    if (c.someReleased) {
      EXPECT_GT(spawner->activeVehicles.size(), 0u) << c.what;
      EXPECT_LT(spawner->activeVehicles.size(), 4u) << c.what;
      for (const Ref<GameObject>& v : spawner->activeVehicles) EXPECT_EQ(v->GetComponent<Movement>()->_RoadType, RoadType::MainRoad);
    } else {
      EXPECT_TRUE(spawner->activeVehicles.empty()) << c.what;
    }
  }
}

}  // namespace
