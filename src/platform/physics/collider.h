#pragma once
// Collision volumes. A collider takes part in the physics world while it is enabled on an active
// object: its world shape follows its object's transform (position, rotation, lossy scale), with
// `center` as an offset in the object's own space. It moves with the nearest enabled Rigidbody on
// its object or an ancestor (its attached body); without one it is static geometry, which still
// follows its transform at every physics step, so moving a static collider by its transform works.
//
// Enabling and disabling take effect at the next physics step: that step reports the enters and
// exits they cause. A disabled collider is left out of queries at once.
//
// A trigger (`isTrigger`) has no contact response: it reports OnTriggerEnter / Stay / Exit for
// what overlaps it. Two colliders that have no body between them report nothing to each other.
#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class PhysicsWorld;
class Rigidbody;
class btCollisionObject;
class btCollisionShape;

class Collider : public Component {
 public:
  bool isTrigger = false;
  Vector3 center{0, 0, 0};  // offset of the shape in the object's space, before scale

  Collider();
  ~Collider() override;

  // The nearest enabled Rigidbody on this object or an ancestor, looked up now; null when static.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  // What the built shape was made from, besides the transform's scale; a change rebuilds the shape
  // at the next physics step (so `size`, `radius`, ... may be changed at any time).
  struct ShapeKey {
    float values[4] = {0, 0, 0, 0};
    const void* data[2] = {nullptr, nullptr};
    std::size_t counts[2] = {0, 0};
    // Bit for bit, as each collider's key is compared at every step: a size that is not a number
    // then counts as unchanged, so its shape is not rebuilt (and warned about) at every step.
    bool operator==(const ShapeKey& other) const { return BitEqual(*this, other); }
  };

 protected:
  virtual ShapeKey Key() const = 0;
  // A Bullet shape around its own origin with the lossy scale applied (the caller places it at
  // `center`); null when the collider cannot make one (the subclass logs why).
  virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) = 0;
  // Mesh geometry is static only: it never joins a body.
  virtual bool StaticOnly() const { return false; }

 private:
  friend class PhysicsWorld;
  enum class Attachment { None, Own, Child };  // out of the world; its own object; in body_'s compound

  // The physics world's view of this collider, owned here and kept in step by PhysicsWorld.
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // when static, or a trigger that follows body_
  ShapeKey builtKey_;
  Vector3 builtScale_{0, 0, 0};
  bool shapeBuilt_ = false;  // BuildShape ran for builtKey_ (shape_ stays null if it failed)
  bool builtTrigger_ = false;
  Attachment attachment_ = Attachment::None;
  Rigidbody* body_ = nullptr;        // cleared when the body leaves the world
  Transform* parentSeen_ = nullptr;  // the parent at the last attachment, to notice re-parenting
  std::uint64_t refreshedVersion_ = 0;  // the transform's world version at the last full refresh
  struct PoseKey {  // what the pose in the world was last synced from; a match skips the sync
    Attachment attachment = Attachment::None;
    const Rigidbody* body = nullptr;
    std::uint64_t version = 0;  // the transform's world version (0 on the body's own object)
    Vector3 center{0, 0, 0};
    Vector3 scale{0, 0, 0};  // the lossy scale, on the body's own object
    bool operator==(const PoseKey&) const = default;
  };
  PoseKey poseSynced_;
  unsigned id_ = 0;                  // orders contact pairs; set when first registered
  PhysicsWorld* world_ = nullptr;  // the world it is registered in, while enabled
  bool warnedStaticOnly_ = false;
};
