/*
 * Stores local values and works out world values from them on demand. Setters for world position
 * and rotation convert into the parent's space and write only the local fields; the next read of
 * world() notices the difference and recomputes. Every world reader goes through that cache, which
 * first refreshes the parents up to the root. The movement and aiming methods build on these
 * readers and setters.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

const Transform::World& Transform::world() const {
  // The recursive call brings the whole chain up to date, so a change in a distant ancestor
  // arrives here as a new parent version.
  const std::uint64_t parentVersion = parent_ ? parent_->world().version : 0;
  if (world_.version != 0 && seen_.parent == parent_ && seen_.parentVersion == parentVersion &&
      BitEqual(seen_.localPosition, localPosition) && BitEqual(seen_.localRotation, localRotation) &&
      BitEqual(seen_.localScale, localScale)) {
    return world_;
  }
  if (parent_ != nullptr) {
    const World& up = parent_->world_;  // refreshed above
    // Scale applies first, then rotation, then the parent's position. An unrotated parent at x 10
    // with scale 2 puts a child with local x 1 at world x 12.
    world_.position = up.position + up.rotation * (up.scale * localPosition);
    world_.rotation = up.rotation * localRotation;
    world_.scale = up.scale * localScale;
  } else {
    world_.position = localPosition;
    world_.rotation = localRotation;
    world_.scale = localScale;
  }
  // The counter is shared by all transforms, so a kept version can't match another transform's
  // pose by chance.
  world_.version = ++lastVersion_;
  seen_ = {localPosition, localRotation, localScale, parent_, parentVersion};
  return world_;
}

Vector3 Transform::position() const { return world().position; }

void Transform::SetPosition(const Vector3& world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const { return world().rotation; }

void Transform::SetRotation(const Quaternion& world) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // stops rounding errors from building up.
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * world) : world;
}

Vector3 Transform::lossyScale() const { return world().scale; }

// Undoes Euler(): yaw about y, then pitch about x, then roll about z, each in [0, 360), so that
// Euler(eulerAngles()) gives the rotation back (glm's own decomposition uses another axis order).
Vector3 Transform::eulerAngles() const {
  const Quaternion q = rotation();
  const Vector3 f = q * Vec3::forward;
  const Vector3 r = q * Vec3::right;
  const Vector3 u = q * Vec3::up;
  // Forward's y is minus the sine of the pitch. The clamp matters because rounding can push it
  // just past 1, where asin gives NaN.
  const float pitch = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  const bool level = std::fabs(f.y) < 0.9999f;  // looking straight up or down leaves yaw and roll one angle
  // Looking straight down, f.x and f.z are near zero and give no heading, so yaw comes from the
  // right vector and roll is set to 0.
  const float yaw = level ? std::atan2(f.x, f.z) : std::atan2(-r.z, r.x);
  const float roll = level ? std::atan2(r.y, u.y) : 0.0f;
  const auto wrap = [](float radians) {
    const float degrees = std::fmod(glm::degrees(radians), 360.0f);
    // A pitch of -30 degrees comes out as 330.
    return degrees < 0 ? degrees + 360.0f : degrees;
  };
  return {wrap(pitch), wrap(yaw), wrap(roll)};
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  const World& w = world();
  return w.position + w.rotation * (w.scale * local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  const World& w = world();
  // An axis with zero scale can't be undone; dividing by 1 there keeps the result finite.
  const Vector3 safe(w.scale.x == 0 ? 1 : w.scale.x, w.scale.y == 0 ? 1 : w.scale.y, w.scale.z == 0 ? 1 : w.scale.z);
  return (glm::inverse(w.rotation) * (point - w.position)) / safe;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // Refuses a parent that is this transform or lies below it, since the loop would never end in
  // root() or world().
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
  // World values are read before the links change, as afterwards they would be derived from the
  // new parent.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  gameObject()->ChangeParent(newParent, [&] {
    if (parent_) parent_->children_.erase(std::find(parent_->children_.begin(), parent_->children_.end(), this));
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (!worldPositionStays) return;
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one;
    // World scale 3 under a parent of scale 2 gives a local scale of 1.5.
    localScale = worldScale / Vector3(parentScale.x == 0 ? 1 : parentScale.x, parentScale.y == 0 ? 1 : parentScale.y,
                                      parentScale.z == 0 ? 1 : parentScale.z);
  });
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject()->name() == childName) return child;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts at this transform, so it counts as a child of itself; a null ancestor gives false.
  for (const Transform* t = this; t != nullptr; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

void Transform::Translate(const Vector3& offset, Space space) {
  // A Self offset is turned by the world rotation but not scaled, so its length is in world units.
  SetPosition(position() + (space == Space::Self ? rotation() * offset : offset));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion delta = Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (space == Space::Self) localRotation = glm::normalize(localRotation * delta);
  else SetRotation(glm::normalize(delta * rotation()));
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  // A near-zero axis has no direction, and normalizing it could give NaN.
  if (glm::length(axis) < 1e-9f) return;
  const Quaternion delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Around the origin, 90 degrees about y takes (1, 0, 0) to (0, 0, -1).
  SetPosition(point + delta * (position() - point));
  SetRotation(glm::normalize(delta * rotation()));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 direction = worldTarget - position();
  // A target at this position gives no direction, so the rotation stays.
  if (glm::length(direction) < 1e-9f) return;
  SetRotation(LookRotation(direction, worldUp));
}
