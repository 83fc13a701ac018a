// The vehicle screen's parts: the carousel that does not wrap, the upgrade step rule, the lock
// stored once per device, and the drag that spins on after a flick.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

#include "engine_fixture.h"
#include "frontend/bus_selection.h"
#include "frontend/drag_rotate_object.h"
#include "frontend/showcase_drag_area.h"
#include "frontend/vehicle_locking_detail.h"
#include "frontend/vehicle_upgrade_data.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/player_prefs.h"

namespace {

// Builds the vehicle screen's components one at a time, without the real scene, and checks the
// numbers they keep. Components that read their fields on waking sit on a hidden object until
// those fields are filled, so SetActive(true) is the moment their code runs. Locks pass through
// PlayerPrefs and so outlast the component that wrote them, while upgrades live in plain data.
// Spin changes frame by frame, so its checks are tied to the number of steps taken.
class VehicleSelectionTest : public EngineTest {};

TEST_F(VehicleSelectionTest, TheCarouselStepsWithAHornAndStopsAtBothEnds) {
  GameObject* holder = Make("BusSelection");
  holder->SetActive(false);  // its creation waits for the scene's fields
  auto* carousel = holder->AddComponent<BusSelection>();
  GameObject* environment = Make("Environment");
  environment->SetActive(false);
  carousel->environment = environment;
  for (int i = 0; i < 3; ++i) {
    GameObject* bus = Make("Bus" + std::to_string(i));
    // Hidden beforehand, so a bus found active later was shown by the carousel.
    bus->SetActive(false);
    carousel->Buses.push_back(bus);
  }
  carousel->Bushorn = holder->AddComponent<AudioSource>();
  carousel->Bushorn->clip = std::make_shared<AudioClip>(AudioClip{"horn", 0.6f});
  holder->SetActive(true);
  EXPECT_TRUE(environment->activeSelf());
  EXPECT_TRUE(carousel->Buses[0]->activeSelf());

  carousel->PrevBus();  // on the first: nothing, not even the horn
  EXPECT_EQ(carousel->CurrentBus, 0);
  EXPECT_TRUE(Trace("sound", "name", "Bushorn").empty());
  // Four presses on three buses: 0 to 1, 1 to 2, then two refused at the end. The horn is traced
  // only for the two that moved.
  for (int i = 0; i < 4; ++i) carousel->Nextbus();
  EXPECT_EQ(carousel->CurrentBus, 2);
  EXPECT_EQ(Trace("sound", "name", "Bushorn").size(), 2u);
  EXPECT_TRUE(carousel->Buses[2]->activeSelf());
  EXPECT_FALSE(carousel->Buses[1]->activeSelf());
  EXPECT_FALSE(carousel->Buses[0]->activeSelf());
  carousel->PrevBus();
  EXPECT_EQ(carousel->CurrentBus, 1);
  EXPECT_TRUE(carousel->Bushorn->isPlaying());
}

TEST_F(VehicleSelectionTest, AnUpgradeStepRisesByItsAmountButNeverPastTheMaximum) {
  struct Case {
    float value, max;
    int step;
    float after;
  };
  // With a maximum of 100, 95 + 15 is cut to 100, and a value already at 130 is brought down to
  // 100. A step of 0 leaves 40 as it was.
  const Case cases[] = {{40, 100, 15, 55}, {95, 100, 15, 100}, {100, 100, 15, 100}, {130, 100, 15, 100}, {40, 100, 0, 40}};
  for (const Case& c : cases) {
    VehicleUpgradeData d;
    d.SpeedMax = d.HandlingMax = d.BreaksMax = d.RoadGripMax = c.max;
    d.speed = d.handling = d.breaks = d.roadGrip = c.value;
    d.speedUpgradeAmount = d.handlingUpgradeAmount = d.breaksUpgradeAmount = d.roadGripUpgradeAmount = c.step;
    d.SpeedUpgrade();
    d.HandlingUpgrade();
    d.BreaksUpgrade();
    d.RoadGripUpgrade();
    for (float stat : {d.speed, d.handling, d.breaks, d.roadGrip}) EXPECT_FLOAT_EQ(stat, c.after) << c.value << " of " << c.max;
    // The upgrade methods change the stats alone; the counters stay at 0.
    EXPECT_EQ(d.speedUpgradeCounter + d.handlingUpgradeCounter + d.breakUpgradeCounter + d.gripUpgradeCounter, 0);
  }
}

TEST_F(VehicleSelectionTest, UpdateVehicleStatusTakesTheStatNamesExactly) {
  UpgradeSystem asset;
  for (int i = 0; i < 2; ++i) {
    VehicleUpgradeData d;
    d.SpeedMax = d.HandlingMax = d.BreaksMax = d.RoadGripMax = 100;
    // A different step for each stat, so a name wired to the wrong stat would show in the values
    // below.
    d.speedUpgradeAmount = 1, d.handlingUpgradeAmount = 2, d.breaksUpgradeAmount = 3, d.roadGripUpgradeAmount = 4;
    asset._UpgradeData.push_back(d);
  }
  for (const char* name : {"speed", "handling", "breaks", "roadgrip"}) EXPECT_TRUE(asset.UpdateVehicleStatus(1, name));
  for (const char* name : {"Speed", "ROADGRIP", "brakes", "roadGrip", ""}) EXPECT_FALSE(asset.UpdateVehicleStatus(1, name)) << name;
  // Two entries make 1 the last valid index; 2 is refused with false.
  EXPECT_FALSE(asset.UpdateVehicleStatus(2, "speed"));
  const VehicleUpgradeData& d = asset._UpgradeData[1];
  EXPECT_FLOAT_EQ(d.speed, 1);
  EXPECT_FLOAT_EQ(d.handling, 2);
  EXPECT_FLOAT_EQ(d.breaks, 3);
  EXPECT_FLOAT_EQ(d.roadGrip, 4);
  // The other vehicle's entry must not move with the one upgraded.
  EXPECT_FLOAT_EQ(asset._UpgradeData[0].speed, 0);
}

TEST_F(VehicleSelectionTest, TheLockIsStoredOnTheFirstEnableAndTheStoredValueWinsAfterwards) {
  // Each call makes a new component under the same name, much like starting again on the same
  // device. Name and scene value are set while hidden, because enabling is what reads or writes
  // the stored lock.
  auto lockOf = [this](const char* name, bool sceneValue) {
    GameObject* vehicle = Make(name);
    vehicle->SetActive(false);
    auto* lock = vehicle->AddComponent<VehicleLockingDetail>();
    lock->vehName = name;
    lock->unlock = sceneValue;
    vehicle->SetActive(true);
    return lock;
  };
  EXPECT_TRUE(lockOf("CityBus", true)->unlock);
  EXPECT_EQ(PlayerPrefs::GetString("CityBus"), "true");
  EXPECT_FALSE(lockOf("Van", false)->unlock);
  EXPECT_EQ(PlayerPrefs::GetString("Van"), "false");
  // A later build that ships the van unlocked changes nothing on this device.
  EXPECT_FALSE(lockOf("Van", true)->unlock);
  EXPECT_EQ(PlayerPrefs::GetString("Van"), "false");
  // Text that is neither "true" nor "false" leaves the scene's value in force and is not
  // overwritten.
  PlayerPrefs::SetString("SportsCar", "maybe");
  EXPECT_TRUE(lockOf("SportsCar", true)->unlock);
  EXPECT_EQ(PlayerPrefs::GetString("SportsCar"), "maybe");
  EXPECT_FALSE(Trace("log").empty());
}

TEST_F(VehicleSelectionTest, AFlickThroughTheDragAreaKeepsBothObjectsTurningAsTheSpinDecays) {
  GameObject* table = Make("Turntable");
  GameObject* ground = Make("Ground");
  auto* spin = table->AddComponent<DragRotateObject>();
  auto* groundSpin = ground->AddComponent<DragRotateObject>();
  for (DragRotateObject* s : {spin, groundSpin}) {
    s->rotationSpeed = 0.5f;
    s->rotationDamping = 3;
  }
  auto* area = Make("DragArea")->AddComponent<ShowcaseDragArea>();
  area->targetObject = spin;
  area->baseGround = groundSpin;
  area->Flick(20);  // the drag and its end: the last movement counts twice
  // 20 times the rotation speed of 0.5 gives 10.
  EXPECT_FLOAT_EQ(spin->rotationVelocity(), 10);
  // The movement is applied twice, 10 degrees each time, in the negative direction; the angle
  // reads back as 340, not -20.
  EXPECT_NEAR(table->transform()->eulerAngles().y, 360 - 20, 1e-3);
  float before = spin->rotationVelocity();
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    // The loss is a fixed amount each frame, not a share of the current speed.
    EXPECT_NEAR(spin->rotationVelocity(), before - 3 * kFrame, 1e-4);
    before = spin->rotationVelocity();
  }
  EXPECT_FLOAT_EQ(groundSpin->rotationVelocity(), spin->rotationVelocity());
  // Once smaller than one frame's slowing, the spin flips sign each frame rather than stopping.
  StepSeconds(4);
  // At 3 a second, a speed of 10 is used up in about 3.3 seconds, so after these 4 only the
  // flipping remainder is left.
  const float a = spin->rotationVelocity();
  Step();
  const float b = spin->rotationVelocity();
  EXPECT_LT(std::abs(a), 3 * kFrame);
  // A negative product means the two frames have opposite signs; a spin that had come to rest
  // would give 0.
  EXPECT_LT(a * b, 0);
}

TEST_F(VehicleSelectionTest, ADragStartedOnTheObjectHoldsTheSpinUntilItEnds) {
  auto* spin = Make("Turntable")->AddComponent<DragRotateObject>();
  spin->rotationSpeed = 1;
  spin->rotationDamping = 5;
  spin->OnBeginDrag({});
  spin->OnDrag({{0, 0}, {6, 0}});
  // Ten frames without a loss: damping waits while the drag is held.
  Step(10);
  EXPECT_FLOAT_EQ(spin->rotationVelocity(), 6);
  spin->OnEndDrag({});
  Step();
  // The first frame after the end takes off one frame's damping, 5 * kFrame.
  EXPECT_NEAR(spin->rotationVelocity(), 6 - 5 * kFrame, 1e-4);
}

}  // namespace
