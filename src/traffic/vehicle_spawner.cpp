#include "traffic/vehicle_spawner.h"

#include <algorithm>

#include "platform/log/debug.h"

void VehicleSpawner::Awake() { _Instance = this; }

void VehicleSpawner::OnDestroy() {
  if (_Instance.get() == this) _Instance = nullptr;
}

void VehicleSpawner::VehicleDestroyed(GameObject* vehicle) {
  Debug::Log("Vehicle destroyed!");
  std::erase_if(activeVehicles, [vehicle](const Ref<GameObject>& v) { return v == vehicle; });
  inactiveVehicles.emplace_back(vehicle);
}
