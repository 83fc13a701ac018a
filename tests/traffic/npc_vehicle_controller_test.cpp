// A traffic car's reactions: the player ahead stops it, a car ahead makes it wait, the laser
// burns it, and what leaves lets it drive on.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/physics/box_collider.h"
#include "platform/render/look.h"
#include "platform/render/mesh_renderer.h"
#include "traffic_fixture.h"

namespace {
// Whether a fire look shows on the car: the window's effects draw flames for it.
bool FlamesShown(const GameObject& car) {
  for (const Look* look : car.GetComponentsInChildren<Look>()) {
    if (look->kind == Look::Kind::Fire) return true;
  }
  return false;
}

class NpcVehicleControllerTest : public TrafficTest {
 protected:
  void SetUp() override {
    TrafficTest::SetUp();
    spawner = MakeSpawner(0);
  }

  // The player standing on the road ahead of a car's front (the Car is 4.2 m long).
  GameObject* PlayerAt(float along) {
    MakeBox("Ground", {0, -0.5f, 0}, {200, 1, 1000});
    return MakePlayerBody({0, 0, along});
  }

  // The laser's volume as the player carries it: a kinematic trigger tagged "Laser".
  GameObject* LaserAround(float along) {
    GameObject* beam = Make("FireBeamParticle");
    beam->tag = "Laser";
    beam->transform()->SetPosition({0, 1.4f, along});
    beam->AddComponent<Rigidbody>()->SetKinematic(true);
    auto* volume = beam->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2, 3, 12};
    return beam;
  }

  VehicleSpawner* spawner = nullptr;
};

TEST_F(NpcVehicleControllerTest, ThePlayerAheadStopsTheCarAndLeavingSendsItOnAtTen) {
  Movement* car = MakeCar(spawner, 0);  // 12 m/s by its template
  GameObject* player = PlayerAt(5);
  PhysicsSteps(20);
  EXPECT_FLOAT_EQ(car->speed, 0);
  EXPECT_LT(Along(car), 0.5f) << "stopped short of the player";
  player->transform()->SetPosition({8, 0, 5});  // steps off the road
  PhysicsSteps(2);
  EXPECT_FLOAT_EQ(car->speed, 10) << "whatever its template speed was";
  const float at = Along(car);
  PhysicsSteps(50);
  EXPECT_NEAR(Along(car) - at, 10, 0.01f);
}

TEST_F(NpcVehicleControllerTest, ACarBehindAnotherWaitsWhileTheOneAheadDrivesOn) {
  Movement* behind = MakeCar(spawner, 0, RoadType::MainRoad, 0);
  Movement* ahead = MakeCar(spawner, 7, RoadType::MainRoad, 2);  // a bus at 8 m/s, its back 1.5 m ahead of the car's volume
  ahead->speed = 2;
  PhysicsSteps(2);
  EXPECT_FLOAT_EQ(behind->speed, 0);
  EXPECT_FLOAT_EQ(ahead->speed, 10) << "sent on by the one that waits";
  PhysicsSteps(100);  // 2 s: the bus is 20 m on, out of the volume
  EXPECT_FLOAT_EQ(behind->speed, 10);
  EXPECT_GT(Along(ahead) - Along(behind), 8.0f) << "never driven through";
}

// The car behind must not send on a car that waits for the player, or it would push the player
// down the road; and once the player goes both drive on.
TEST_F(NpcVehicleControllerTest, ACarWaitingForThePlayerIsNotSentOnByTheCarBehindIt) {
  // The player first, so that its contact is told before the cars' in every step.
  GameObject* player = PlayerAt(12);
  Movement* behind = MakeCar(spawner, 0);
  Movement* ahead = MakeCar(spawner, 7);
  PhysicsSteps(150);
  EXPECT_FLOAT_EQ(ahead->speed, 0);
  EXPECT_FLOAT_EQ(behind->speed, 0);
  EXPECT_NEAR(Along(ahead), 7, 0.5f);
  EXPECT_NEAR(player->transform()->position().z, 12, 0.2f) << "not pushed";
  player->transform()->SetPosition({8, 0, 12});
  PhysicsSteps(100);
  EXPECT_GT(Along(ahead), 15.0f);
  EXPECT_GT(Along(behind), 5.0f);
}

TEST_F(NpcVehicleControllerTest, TheLaserBurnsTheCarBlackAfterASecondAndItGoesFiveSecondsLater) {
  Movement* car = MakeCar(spawner, 0);
  auto* reactions = car->gameObject()->GetComponent<NpcVehicleController>();
  const Ref<GameObject> object = car->gameObject();
  GameObject* laser = LaserAround(0);
  PhysicsSteps();
  const double hit = Time::time;
  EXPECT_TRUE(reactions->InLaserAttack);
  EXPECT_EQ(LogsContaining("LaserEnter"), 1);
  laser->SetActive(false);  // the beam is let go at once: the burn goes on
  StepSeconds(0.95, kPhysicsStep);
  EXPECT_FALSE(reactions->BlustParticle->activeSelf());
  EXPECT_FALSE(FlamesShown(*object));
  EXPECT_TRUE(car->enabled());
  EXPECT_EQ(LogsContaining("LaserExit"), 1);
  StepSeconds(0.1, kPhysicsStep);
  EXPECT_TRUE(reactions->BlustParticle->activeSelf());
  EXPECT_TRUE(FlamesShown(*object)) << "the burning car carries a fire look, which the window draws as flames";
  EXPECT_FALSE(car->enabled());
  for (MeshRenderer* look : object->GetComponentsInChildren<MeshRenderer>()) {
    if (look->gameObject() == reactions->BlustParticle.get()) continue;
    EXPECT_EQ(look->material.color, glm::vec4(0, 0, 0, 1)) << look->gameObject()->Path();
  }
  const float stopped = Along(car);
  const auto burns = Trace("death", "op", "burn");
  ASSERT_EQ(burns.size(), 1u);
  EXPECT_EQ(burns[0]["object"], "Car");
  EXPECT_EQ(burns[0]["kind"], "vehicle");
  while (Time::time < hit + 5.95) PhysicsSteps();
  ASSERT_TRUE(object);
  EXPECT_FLOAT_EQ(Along(car), stopped) << "stopped where it burnt";
  StepSeconds(0.1, kPhysicsStep);
  EXPECT_FALSE(object);
  EXPECT_EQ(LogsContaining("Vehicle destroyed!"), 1);
}

TEST_F(NpcVehicleControllerTest, OnlyAnExitOfTheLaserLetsASecondBurnStartAndTheCarBurnsOnce) {
  Movement* car = MakeCar(spawner, 0);
  GameObject* laser = LaserAround(0);
  PhysicsSteps(10);
  EXPECT_EQ(LogsContaining("LaserEnter"), 1) << "one burn while the beam stays";
  laser->SetActive(false);
  PhysicsSteps();
  laser->SetActive(true);
  PhysicsSteps();
  EXPECT_EQ(LogsContaining("LaserEnter"), 2);
  StepSeconds(7, kPhysicsStep);
  EXPECT_EQ(Trace("death", "op", "burn").size(), 1u);
  EXPECT_EQ(LogsContaining("Vehicle destroyed!"), 1);
  (void)car;
}

// The car behind is held by handle and checked before each look: a laser that reached it too would
// destroy it, and its speed read through a raw pointer would then prove nothing.
TEST_F(NpcVehicleControllerTest, ACarWaitingBehindOneThatBurnsDrivesOnOnceItIsGone) {
  const Ref<Movement> behind = MakeCar(spawner, 0);
  const Ref<GameObject> burning = MakeCar(spawner, 7)->gameObject();
  GameObject* laser = LaserAround(12);
  laser->transform()->localScale = Vector3(0.5f, 1, 0.3f);  // reaches the car ahead only, not the volume behind it
  PhysicsSteps(2);
  laser->SetActive(false);  // let go once the car ahead burns, or the car behind would drive into it
  StepSeconds(5, kPhysicsStep);
  ASSERT_TRUE(behind) << "the laser burnt the car behind too";
  EXPECT_FLOAT_EQ(behind->speed, 0) << "waits behind the wreck";
  StepSeconds(1.5, kPhysicsStep);
  EXPECT_FALSE(burning);
  ASSERT_TRUE(behind);
  EXPECT_FLOAT_EQ(behind->speed, 10);
  EXPECT_EQ(Trace("death", "op", "burn").size(), 1u) << "only the car ahead burns";
}

}  // namespace
