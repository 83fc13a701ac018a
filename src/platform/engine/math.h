#pragma once
// Vectors and rotations are GLM's; these are the engine-flavoured helpers the game code expects.
#include <cstring>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Quaternion = glm::quat;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 right{1, 0, 0};
}  // namespace Vec3

inline Quaternion IdentityRotation() { return Quaternion(1, 0, 0, 0); }

// Bit for bit, for "has this pose changed" checks on hot paths: a few wide compares instead of a
// branch per float, and a value that is not a number still equals itself (so it does not count as
// changed at every look). Only -0 against 0 differs from ==, which costs one recomputation.
template <class T>
bool BitEqual(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Degrees about x, then y, then z, applied as z, x, y (yaw last), as a level designer types them.
Quaternion Euler(const Vector3& degrees);
// Rotation whose forward (+z) looks along direction with the given up; identity for a zero direction.
Quaternion LookRotation(const Vector3& direction, const Vector3& up = Vec3::up);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
float AngleBetween(const Quaternion& a, const Quaternion& b);  // degrees

// value + amount, stopping at the int range's ends instead of wrapping: a counter at its limit
// stays there rather than turning negative.
int AddSaturated(int value, int amount);
