#pragma once
// Position, rotation and scale in a hierarchy. Local values are stored; world values are derived
// from the parents on each read, so a moved parent carries its children without bookkeeping.
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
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

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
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
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};
