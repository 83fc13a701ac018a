// The bot and the city traffic: once it has the laser, now and then it walks onto the nearest
// traffic road, waits there for a car, which stops in front of it, and holds the laser on it until
// it burns.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/bot.h"
#include "gameplay/game_manager.h"
#include "core/game_mode.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/input/touch_input.h"
#include "platform/ui/button.h"
#include "player/player_controller.h"
#include "traffic/npc_vehicle_controller.h"
#include "traffic/vehicle_spawner.h"

namespace {
constexpr float kCarLaserRange = 11;    // metres: the beam's volume reaches about 12 m
constexpr double kCarSeconds = 60;      // between two burnt cars
constexpr double kCarHuntSeconds = 45;  // a hunt that takes longer is given up for a while
constexpr float kInFrontDegrees = 15;

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return a + t * ab;
}

// The point of the traffic's roads nearest the player, on the ground; false without traffic.
bool NearestRoadSpot(const Vector3& from, Vector3& spot) {
  const VehicleSpawner* spawner = SceneManager::GetActiveScene()->Service<VehicleSpawner>();
  if (spawner == nullptr) return false;
  float best = std::numeric_limits<float>::infinity();
  for (const Ref<Waypoint>& road : spawner->Waypoints) {
    if (!road) continue;
    const auto& points = road->points;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Ref<Transform>& a = points[i];
      const Ref<Transform>& b = points[(i + 1) % points.size()];
      if (!a || !b || a->position().y > 0.5f || b->position().y > 0.5f) continue;  // not up on a deck
      const Vector3 onRoad = ClosestOnSegment(from, a->position(), b->position());
      const float d = glm::length(onRoad - from);
      if (d < best) {
        best = d;
        spot = onRoad;
      }
    }
  }
  return best < std::numeric_limits<float>::infinity();
}

// The nearest car still driving, or none: among the spawner's released cars, not the whole scene.
NpcVehicleController* NearestCar(const Vector3& from, float& distance) {
  NpcVehicleController* nearest = nullptr;
  distance = std::numeric_limits<float>::infinity();
  const VehicleSpawner* spawner = SceneManager::GetActiveScene()->Service<VehicleSpawner>();
  if (spawner == nullptr) return nullptr;
  for (const Ref<GameObject>& object : spawner->activeVehicles) {
    if (!object || !object->activeInHierarchy() || object->destroying()) continue;
    auto* car = object->GetComponent<NpcVehicleController>();
    if (car == nullptr || !car->CarMovement || !car->CarMovement->enabled()) continue;
    const float d = glm::length(object->transform()->position() - from);
    if (d < distance) {
      distance = d;
      nearest = car;
    }
  }
  return nearest;
}
}  // namespace

bool Bot::BurnCar(double unscaledTime, PlayerController& player) {
  GameManager* gm = SceneManager::ActiveService<GameManager>();
  // The target hunt's clock runs: cars can wait.
  if (gm == nullptr || GameMode::Is(GameMode::Mode::Target) || unscaledTime < nextCarAt_ || Button::Pressable(gm->Laserbtn.get()) == nullptr) {
    return false;
  }
  const Vector3 from = player.transform()->position();
  if (carHuntSince_ < 0) {
    if (!NearestRoadSpot(from, roadSpot_)) return false;
    carHuntSince_ = unscaledTime;
  }
  float distance = 0;
  NpcVehicleController* car = NearestCar(from, distance);
  const bool burning = car != nullptr && car->InLaserAttack;
  if (burning || unscaledTime - carHuntSince_ > kCarHuntSeconds) {
    // Burnt, or none came: fight on and try again later.
    HoldLaser(false);
    carHuntSince_ = -1;
    nextCarAt_ = unscaledTime + (burning ? kCarSeconds : kCarSeconds / 4);
    return false;
  }
  WalkToward(*player.gameObject(), roadSpot_);
  if (car == nullptr) return true;
  const float angle = AngleFromCamera(from, car->transform()->position());
  Input::SetLook(Vector2(std::clamp(angle / 30.0f, -1.0f, 1.0f), 0));
  HoldLaser(distance < kCarLaserRange && std::abs(angle) < kInFrontDegrees);
  return true;
}
