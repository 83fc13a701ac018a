#pragma once
// One vehicle's performance stats, each with its maximum and the step one upgrade adds, and the
// data asset that holds one record per vehicle. Nothing here is stored: upgrades change the
// records in memory, shared by every screen that holds the asset.
#include <string>
#include <vector>

struct VehicleUpgradeData {
  std::string name;
  int currentBusIndex = 0;
  float SpeedMax = 0, HandlingMax = 0, BreaksMax = 0, RoadGripMax = 0;
  int VideosToUnlockBus = 0;
  float speed = 0, handling = 0, breaks = 0, roadGrip = 0;
  int speedUpgradeAmount = 0, handlingUpgradeAmount = 0, breaksUpgradeAmount = 0, roadGripUpgradeAmount = 0;
  int speedUpgradeCounter = 0, breakUpgradeCounter = 0, gripUpgradeCounter = 0, handlingUpgradeCounter = 0;
  int unlockBusVideoCounter = 0;

  // A stat below its maximum rises by its step, never past the maximum; one at or above its
  // maximum becomes exactly the maximum. The counters are not changed.
  void SpeedUpgrade();
  void HandlingUpgrade();
  void BreaksUpgrade();
  void RoadGripUpgrade();

  static void Step(float& value, float max, int amount);
};

class UpgradeSystem {
 public:
  std::vector<VehicleUpgradeData> _UpgradeData;  // one per vehicle, edited in place

  // wantToUpgrade is exactly "speed", "handling", "breaks" or "roadgrip" (case matters); any other
  // name, or a vehicle index outside the list, changes nothing. True when a stat was stepped.
  bool UpdateVehicleStatus(int vehicleindex, const std::string& wantToUpgrade);
};
