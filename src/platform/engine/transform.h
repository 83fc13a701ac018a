#pragma once
// Position, rotation and scale in a hierarchy. Local values are stored; world values are derived
// from the parents, so a moved parent carries its children without bookkeeping. The world pose is
// cached: a read recomputes it only when this transform's local values, its parent or the parent's
// world pose changed since the last read (the local fields are public, so the check compares them
// rather than relying on every writer to set a flag). worldVersion() changes whenever the world
// pose was recomputed, so that what is derived from it (bounds, collider poses) can be kept too.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_store.h"
#include "platform/engine/math.h"

enum class Space { Self, World };

class Transform final : public Component {
  COMPONENT(Transform)
 public:
  Vector3 localPosition = Vec3::zero;
  Quaternion localRotation = IdentityRotation();
  Vector3 localScale = Vec3::one;

  Vector3 position() const;
  void SetPosition(const Vector3& world);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const;  // world, degrees
  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;

  struct World {
    Vector3 position = Vec3::zero;
    Quaternion rotation = IdentityRotation();
    Vector3 scale = Vec3::one;
    std::uint64_t version = 0;  // 0: never computed
  };
  // The world position, rotation, scale and version at once: each of position(), rotation() and
  // lossyScale() checks the cache up the parent chain, so a reader of several takes this.
  const World& world() const;
  // Another value each time the world pose has been recomputed; reading it refreshes the cache.
  std::uint64_t worldVersion() const { return world().version; }

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  using ChildList = std::vector<Transform*, StoreAllocator<Transform*>>;  // in the object store, as objects are
  const ChildList& children() const { return children_; }
  Transform* Find(std::string_view childName) const;  // a direct child, active or not
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  void Translate(const Vector3& offset, Space space = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vec3::up);

 private:
  friend class GameObject;
  friend class SceneManager;
  struct Seen {  // what the cached world pose was computed from
    Vector3 localPosition = Vec3::zero;
    Quaternion localRotation = IdentityRotation();
    Vector3 localScale = Vec3::one;
    const Transform* parent = nullptr;
    std::uint64_t parentVersion = 0;
  };
  Transform* parent_ = nullptr;
  ChildList children_;
  mutable World world_;
  mutable Seen seen_;
  static inline std::uint64_t lastVersion_ = 0;  // versions are unique across transforms
};
