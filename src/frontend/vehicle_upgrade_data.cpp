/*
 * Raises vehicle stats in capped steps, with UpgradeSystem choosing the vehicle by index and the
 * stat by name.
 */
#include "frontend/vehicle_upgrade_data.h"

#include "platform/log/debug.h"

// With a maximum of 100 and a step of 10, 85 becomes 95, then 105 cut to 100; the second test also
// pulls down a value that started above the maximum.
void VehicleUpgradeData::Step(float& value, float max, int amount) {
  if (value < max) value += static_cast<float>(amount);
  if (value > max) value = max;
}

void VehicleUpgradeData::SpeedUpgrade() { Step(speed, SpeedMax, speedUpgradeAmount); }
void VehicleUpgradeData::HandlingUpgrade() { Step(handling, HandlingMax, handlingUpgradeAmount); }
void VehicleUpgradeData::BreaksUpgrade() { Step(breaks, BreaksMax, breaksUpgradeAmount); }
void VehicleUpgradeData::RoadGripUpgrade() { Step(roadGrip, RoadGripMax, roadGripUpgradeAmount); }

bool UpgradeSystem::UpdateVehicleStatus(int vehicleindex, const std::string& wantToUpgrade) {
  if (vehicleindex < 0 || vehicleindex >= static_cast<int>(_UpgradeData.size())) {
    Debug::LogWarning("UpgradeSystem: there is no vehicle " + std::to_string(vehicleindex) + " to upgrade");
    return false;
  }
  VehicleUpgradeData& data = _UpgradeData[vehicleindex];
  if (wantToUpgrade == "speed") data.SpeedUpgrade();
  else if (wantToUpgrade == "handling") data.HandlingUpgrade();
  else if (wantToUpgrade == "breaks") data.BreaksUpgrade();
  else if (wantToUpgrade == "roadgrip") data.RoadGripUpgrade();
  else return false;
  // True means the name was known: a stat already at its maximum gives true as well.
  return true;
}
