#include "traffic/vehicle_spawner.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/engine/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/scratch.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "traffic/movement.h"

namespace {
enum Warning : std::uint32_t {
  kNoTemplates = 1u << 0,
  kBrokenTemplate = 1u << 1,
  kNoMovement = 1u << 2,
  kNoSpawnPoint = 1u << 3,  // one bit per road kind from here
  kNoPath = 1u << 6,        // and from here
};
}  // namespace

void VehicleSpawner::WarnOnce(std::uint32_t bit, const std::string& text) {
  if (warned_.First(bit)) Debug::LogWarning("VehicleSpawner on " + gameObject()->Path() + ": " + text);
}

void VehicleSpawner::Awake() { gameObject()->scene()->Provide(*this); }  // for the scene's own components

void VehicleSpawner::Start() {
  if (vehicleTemplates.empty()) {
    WarnOnce(kNoTemplates, "vehicleTemplates is empty; no traffic is released");
    return;
  }
  // Room for every car on both lists: burning and replacing cars moves entries without allocating.
  activeVehicles.reserve(static_cast<std::size_t>(std::max(numberOfVehicles, 0)));
  inactiveVehicles.reserve(static_cast<std::size_t>(std::max(numberOfVehicles, 0)));
  StartCoroutine(ActivateVehiclesWithDelay());
}


Coroutine VehicleSpawner::ActivateVehiclesWithDelay() {
  co_await Wait{spawnDelay};
  for (int i = 0; i < numberOfVehicles; ++i) {
    ActivateVehicle();
    co_await Wait{spawnDelay};
  }
}

void VehicleSpawner::ActivateVehicle() {
  // A waiting vehicle that still exists goes back on the road. The entries of destroyed ones stay
  // for their reactivation pass to count, so a release meanwhile does not use up a replacement.
  const auto waiting = std::find_if(inactiveVehicles.begin(), inactiveVehicles.end(), [](const Ref<GameObject>& v) { return bool(v); });
  if (waiting != inactiveVehicles.end()) {
    vehicle = *waiting;
    inactiveVehicles.erase(waiting);
  } else {
    vehicle = CreateVehicle();
  }
  if (!vehicle) return;
  vehicle->SetActive(true);
  activeVehicles.push_back(vehicle);
  if (EventTrace::isOpen()) EventTrace::Emit("spawn", {{"object", vehicle->Path()}, {"kind", "vehicle"}});
}

GameObject* VehicleSpawner::CreateVehicle() {
  if (vehicleTemplates.empty()) {
    WarnOnce(kNoTemplates, "vehicleTemplates is empty; no vehicle is created");
    return nullptr;
  }
  const Template& chosen = vehicleTemplates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(vehicleTemplates.size())))];
  GameObject* made = chosen ? Instantiate(chosen, Vec3::zero, IdentityRotation()) : nullptr;
  if (made == nullptr) {
    WarnOnce(kBrokenTemplate, "an entry of vehicleTemplates builds no object; that vehicle is skipped");
    return nullptr;
  }
  const auto* movement = made->GetComponent<Movement>();
  if (!Releasable(movement)) {
    Destroy(made);
    return nullptr;
  }
  const Transform& point = *SpawnPointOf(movement->_RoadType)->transform();
  made->transform()->SetPosition(point.position());
  made->transform()->SetRotation(point.rotation());
  return made;
}

// A vehicle can drive only with a Movement, its road's spawn point and a path for that road.
bool VehicleSpawner::Releasable(const Movement* movement) {
  if (movement == nullptr) {
    WarnOnce(kNoMovement, "a vehicle template has no Movement; it cannot drive and is not released");
    return false;
  }
  const auto road = static_cast<std::size_t>(movement->_RoadType);
  if (!SpawnPointOf(movement->_RoadType)) {
    WarnOnce(kNoSpawnPoint << road, "no spawn point is set for road " + std::to_string(road) + "; its vehicles are not released");
    return false;
  }
  if (road >= Waypoints.size() || !Waypoints[road] || Waypoints[road]->points.empty()) {
    WarnOnce(kNoPath << road, "Waypoints has no path with points for road " + std::to_string(road) +
                                  "; its vehicles are not released");
    return false;
  }
  return true;
}

const Ref<GameObject>& VehicleSpawner::SpawnPointOf(RoadType road) const {
  switch (road) {
    case RoadType::FlyOver: return FlyOverSpawnPoint;
    case RoadType::SquareRoad: return SquareRoadSpawnPoint;
    case RoadType::MainRoad: break;
  }
  return MainRoadSpawnPoint;
}

void VehicleSpawner::VehicleDestroyed(GameObject* destroyed) {
  Debug::Log("Vehicle destroyed!");
  // Only the traffic this spawner released is replaced: the drop vehicle, or a car of the scene's
  // own, going would otherwise add a car to the roads.
  const auto released = std::find_if(activeVehicles.begin(), activeVehicles.end(),
                                     [destroyed](const Ref<GameObject>& v) { return v == destroyed; });
  if (released == activeVehicles.end()) return;
  activeVehicles.erase(released);
  if (EventTrace::isOpen()) EventTrace::Emit("death", {{"object", destroyed->Path()}, {"kind", "vehicle"}, {"op", "destroy"}});
  inactiveVehicles.emplace_back(destroyed);
  StartCoroutine(ReactivateVehicles());
}

Coroutine VehicleSpawner::ReactivateVehicles() {
  co_await Wait{respawnDelay};
  ReplaceInactive();
}

// The entries listed now, those of later reports included: each ActivateVehicle takes one, and a
// later pass that finds the list empty puts nothing more on the roads. A function of its own, not
// inline in the sequence: the lent list is given back before any wait.
void VehicleSpawner::ReplaceInactive() {
  const Scratch<Ref<GameObject>> listed;
  *listed = inactiveVehicles;
  for (const Ref<GameObject>& entry : *listed) {
    if (entry) std::erase_if(activeVehicles, [&entry](const Ref<GameObject>& v) { return v == entry; });
    ActivateVehicle();
  }
  inactiveVehicles.clear();
}
