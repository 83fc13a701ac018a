/*
 * Keeps the current world's list of enabled cameras and tests boxes against a camera's view.
 * OnEnable and OnDisable maintain the list main searches; ViewFrustum turns transform and lens
 * fields into six inward-facing planes for Contains.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace {
// A world's live cameras (a part of it).
struct LiveCameras {
  std::vector<Camera*> cameras;
};

std::vector<Camera*>& Live() { return World::Current().Part<LiveCameras>().cameras; }
}  // namespace

// The list itself, not a copy: enabling or disabling a camera while looping over it invalidates
// iterators.
const std::vector<Camera*>& Camera::allCameras() { return Live(); }

Camera* Camera::main() {
  const std::vector<Camera*>& live = Live();
  for (Camera* camera : live) {
    if (camera->gameObject()->tag == "MainCamera") return camera;
  }
  return live.empty() ? nullptr : live.front();
}

void Camera::OnEnable() { Live().push_back(this); }

void Camera::OnDisable() {
  std::vector<Camera*>& live = Live();
  // Keeps the remaining order, which main's fallback relies on.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Camera::Frustum Camera::ViewFrustum() const {
  const Vector3 eye = transform()->position();
  const Quaternion rotation = transform()->rotation();
  const Vector3 f = rotation * Vec3::forward, r = rotation * Vec3::right, u = rotation * Vec3::up;
  // The upper clamp keeps the half angle below 90 degrees, where the tangent blows up.
  const float tanV = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f);
  const float tanH = tanV * std::max(aspect, 1e-3f);
  // Side normals aren't unit length, as Contains uses only the dot product's sign. With tanH 1.03,
  // a point 10 ahead is inside up to 10.3 sideways.
  return {{
      {f, eye + f * nearClipPlane}, {-f, eye + f * farClipPlane}, {f * tanH - r, eye},
      {f * tanH + r, eye},          {f * tanV - u, eye},           {f * tanV + u, eye},
  }};
}

bool Camera::Frustum::Contains(const Vector3& worldMin, const Vector3& worldMax) const {
  for (const Plane& p : planes) {
    // The box corner farthest along the normal: if even it is outside, the whole box is.
    const Vector3 corner(p.normal.x >= 0 ? worldMax.x : worldMin.x, p.normal.y >= 0 ? worldMax.y : worldMin.y,
                         p.normal.z >= 0 ? worldMax.z : worldMin.z);
    if (glm::dot(p.normal, corner - p.point) < 0) return false;
  }
  return true;
}
