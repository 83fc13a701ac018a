/*
 * Stateless rotation, movement and integer helpers, most of which settle tiny lengths, tiny angles
 * or range ends before the arithmetic that could fail on them. RotateTowards takes the size of its
 * step from AngleBetween.
 */
#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

Quaternion Euler(const Vector3& degrees) {
  const Vector3 r = glm::radians(degrees);
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

Quaternion LookRotation(const Vector3& direction, const Vector3& up) {
  const float length = glm::length(direction);
  if (length < 1e-6f) return IdentityRotation();
  const Vector3 f = direction / length;
  Vector3 r = glm::cross(up, f);
  // An up parallel to f leaves no right axis, so another reference stands in: looking straight up,
  // +z gives right (-1, 0, 0).
  if (glm::length(r) < 1e-6f) r = glm::cross(Vector3(0, 0, 1) == f ? Vector3(1, 0, 0) : Vector3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDistanceDelta || distance < 1e-9f) return target;
  return current + delta / distance * maxDistanceDelta;
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, so the sign is dropped; the cap at 1 keeps rounding from
  // making acos return NaN.
  const float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  return glm::degrees(2.0f * std::acos(d));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  const float angle = AngleBetween(from, to);
  if (angle < 1e-4f) return to;
  // 90 degrees apart with a step of 30 gives a share of 1/3; the cap prevents overshoot.
  return glm::slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

int AddSaturated(int value, int amount) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
