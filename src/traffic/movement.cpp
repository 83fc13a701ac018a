/*
 * Drives a vehicle along the points of a path, one physics step at a time. Start finds the spawner
 * and, for cars, swaps the path for the one of their road. Each step then resolves the current
 * point, advances it when the vehicle is near enough, and moves and turns toward the result.
 * currentPoint links the steps, and Target checks it against the path before it is used. On
 * destruction the vehicle reports to its spawner.
 */
#include "traffic/movement.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

namespace {
// Each problem has its own bit, so reporting one does not silence the others.
enum Warning : std::uint32_t {
  kNoSpawner = 1u << 0,
  kNoRoadPath = 1u << 1,
  kEmptyPath = 1u << 2,
  kBadIndex = 1u << 3,
  kMissingPoint = 1u << 4,
};

// Rotations this close (about 0.16 degrees) count as equal: the vehicle takes the wanted one.
constexpr float kSameRotationDot = 0.999999f;

Quaternion TurnToward(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  // The absolute value matters because a quaternion and its negative describe the same rotation.
  if (std::fabs(glm::dot(from, to)) > kSameRotationDot) return to;
  return RotateTowards(from, to, maxDegrees);
}
}  // namespace

void Movement::WarnOnce(std::uint32_t bit, const std::string& text) {
  if (warned_.First(bit)) Debug::LogWarning("Movement on " + gameObject()->Path() + ": " + text);
}

void Movement::Start() {
  vehicleSpawner = Service<VehicleSpawner>();
  if (vehicleType == VehicleType::Cars) TakeRoadPath();
}

void Movement::TakeRoadPath() {
  if (!vehicleSpawner) {
    WarnOnce(kNoSpawner, "no VehicleSpawner in the scene; the car keeps the path set on it");
    return;
  }
  const auto road = static_cast<std::size_t>(_RoadType);
  const auto& paths = vehicleSpawner->Waypoints;
  // A negative road type becomes a huge unsigned number in the cast and fails this range test too.
  if (road >= paths.size() || !paths[road]) {
    WarnOnce(kNoRoadPath, "the spawner's Waypoints has no path for road " + std::to_string(road) +
                              "; the car keeps the path set on it");
    return;
  }
  wayPoint = paths[road];
}

void Movement::FixedUpdate() {
  Transform* target = Target();
  if (target == nullptr) return;
  // Position and rotation are read together and handed on, so the move and the turn start from the
  // same pose.
  Transform::World self = transform()->world();
  if (AdvancePoint(self.position, target->position())) {
    // A new point, or OnReachPoint, which may have changed the path, its point or the vehicle.
    target = Target();
    self = transform()->world();
  }
  if (target != nullptr) DriveToward(self.position, self.rotation, target->position());
}

Transform* Movement::Target() {
  if (!wayPoint) return nullptr;
  const auto& points = wayPoint->points;
  if (points.empty()) {
    WarnOnce(kEmptyPath, "its path " + wayPoint->gameObject()->Path() + " has no points; the vehicle waits");
    return nullptr;
  }
  if (currentPoint < 0 || currentPoint >= static_cast<int>(points.size())) {
    WarnOnce(kBadIndex, "currentPoint " + std::to_string(currentPoint) + " is outside its path of " +
                            std::to_string(points.size()) + " points; it drives from point 0");
    currentPoint = 0;
  }
  Transform* target = points[static_cast<std::size_t>(currentPoint)].get();
  if (target == nullptr) {
    WarnOnce(kMissingPoint, "point " + std::to_string(currentPoint) + " of its path " + wayPoint->gameObject()->Path() +
                                " is not set or was destroyed; the vehicle waits");
  }
  return target;
}

// Needs a path with points, which Target has just ensured. With neither mode set the vehicle keeps
// heading for the same point; with both set, sequence wins. True means the step was handled, even
// if the index did not change.
bool Movement::AdvancePoint(const Vector3& at, const Vector3& target) {
  if (!sequence && !random) return false;
  distanceWaypoint = glm::distance(at, target);
  if (distanceWaypoint > changePointDistance) return false;
  const int count = static_cast<int>(wayPoint->points.size());
  if (sequence) {
    NextInSequence(count);
  } else {
    randomPointIndex = Random::Range(0, count);
    currentPoint = randomPointIndex;
  }
  return true;
}

// With 4 points, index 2 becomes 3. At 3 a car wraps to 0, while other types keep 3 and raise
// OnReachPoint, again on each step they stay within reach unless a listener changes something.
void Movement::NextInSequence(int count) {
  if (currentPoint < count - 1) {
    ++currentPoint;
  } else if (vehicleType == VehicleType::Cars) {
    currentPoint = 0;
  } else {
    OnReachPoint.Invoke();
  }
}

void Movement::DriveToward(const Vector3& at, const Quaternion& heading, const Vector3& goal) {
  Transform* self = transform();
  // The step is capped at the goal, so a fast vehicle lands on the point instead of passing it: at
  // speed 10 and a 0.02 s step it covers at most 0.2.
  const Vector3 next = MoveTowards(at, goal, speed * Time::deltaTime);
  self->SetPosition(next);
  const Vector3 ahead = goal - next;
  // Standing on the point gives no direction to look along: keep the heading rather than snap
  // to the world's forward.
  if (glm::length(ahead) < 1e-5f) return;
  const float maxDegrees = static_cast<float>(Time::time) * smoothRotationSpeed;
  self->SetRotation(TurnToward(heading, LookRotation(ahead, Vec3::up), maxDegrees));
}

// Remembered for OnDestroy, which checks it before touching the spawner.
void Movement::OnApplicationQuit() { applicationQuitting_ = true; }

void Movement::OnDestroy() {
  // At shutdown, or while the spawner's own scene is being torn down, there is nobody to tell.
  if (applicationQuitting_ || !vehicleSpawner || vehicleSpawner->gameObject()->destroying()) return;
  vehicleSpawner->VehicleDestroyed(gameObject());
}
