#pragma once
// The inside of the physics layer: the Bullet world, the registry of live colliders and bodies,
// the per-step sync with components and transforms, contact pairs and queries. Only the physics
// components and Physics use it.
//
// Ownership: colliders and bodies own their Bullet shapes and objects; the world only lists them.
// A collider or body joins the registry at OnEnable and leaves it at OnDisable, which always runs
// before a component is destroyed, so the world never holds a pointer to a freed component.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/object_store.h"
#include "platform/engine/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"

// Holds a body's pose: kinematic bodies are read from it at each step.
class BodyMotionState final : public btMotionState {
 public:
  // In the object store with its body's components: a spawned body costs no allocation for it.
  static void* operator new(std::size_t size) { return object_store::Take(size); }
  static void operator delete(void* block, std::size_t size) noexcept { object_store::Give(block, size); }
  btTransform pose = btTransform::getIdentity();
  void getWorldTransform(btTransform& out) const override { out = pose; }
  void setWorldTransform(const btTransform& in) override { pose = in; }
};

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// The velocity share each axis keeps under a body's constraints (0 on a frozen axis).
Vector3 LinearFactor(int constraints);
Vector3 AngularFactor(int constraints);

// Calls call(component) on every component of the object, re-checking that the object is alive
// after each (a callback may run anything); components added meanwhile wait for the next event.
template <class F>
void ForEachComponent(GameObject* object, F&& call) {
  if (object == nullptr) return;
  const std::weak_ptr<Object> alive = object->weak_from_this();  // expired() is a plain load, not a lock
  const std::size_t count = object->components().size();
  for (std::size_t i = 0; i < count && !alive.expired() && i < object->components().size(); ++i) {
    call(object->components()[i].get());
  }
}

class PhysicsWorld {
 public:
  static bool exists() { return bullet_ != nullptr; }
  static void Create();
  static void Destroy();

  static void Add(Collider* collider);
  static void Remove(Collider* collider);
  static void Add(Rigidbody* body);
  static void Remove(Rigidbody* body);

  static void Step(float dt);
  static void SyncTransforms();

  struct RayResult {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
  };
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RayResult& out);
  static int OverlapSphere(const Vector3& center, float radius, Collider** results, int capacity, int layerMask);

  // The collider a contact or ray hit belongs to: the shape's own collider, or the compound child
  // at index for a body with several.
  static Collider* Resolve(const btCollisionObject* object, int childIndex);

 private:
  struct Bullet;

  static void AttachPending();
  static void RefreshColliders();
  static void Refresh(Collider* c, bool recheckBody);
  static void Attach(Collider* c, Rigidbody* body);
  static void Detach(Collider* c);
  static Rigidbody* DesiredBody(Collider* c);
  static void SyncColliderPose(Collider* c);

  static void EnsureBody(Rigidbody* body);
  static bool InWorld(const Rigidbody* body);
  static void PlaceInWorld(Rigidbody* body);
  static void SetKind(Rigidbody* body, int kind);
  static void UpdateShape(Rigidbody* body);
  static void UseShape(Rigidbody* body, btCollisionShape* shape, const btTransform& offset);
  static btTransform Offset(const Rigidbody* body);
  static void SetOffset(Rigidbody* body, const btTransform& offset);
  static btTransform BodyPose(const Rigidbody* body);
  static void SyncBodyPose(Rigidbody* body, bool teleportOnly);
  static void ApplyMotion(Rigidbody* body, float dt);
  static void WriteBack(Rigidbody* body);

  static void PrepareStep(float dt);
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static void AddCandidate(Collider* c0, Collider* c1, float distance, const btVector3& point,
                           const btVector3& normalOnC1);
  static void CollectContacts();
  static void Dispatch();

  static std::unique_ptr<Bullet> bullet_;           // defined beside Bullet
  static inline std::vector<Collider*> colliders_;  // registered, in registration order
  static inline std::vector<Rigidbody*> bodies_;
  static inline std::vector<Collider*> pending_;  // registered since the last step or query
  static inline bool structureDirty_ = false;     // a body came or went: re-attach every collider
  static inline bool stepping_ = false;
  static inline unsigned nextId_ = 1;
};
