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
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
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

// Calls call(component) on every component of a list (an object's components, or those that listen
// to contacts); components added meanwhile wait for the next event. A callback may run anything,
// but nothing is freed before the frame's end (destroys and scene switches wait for it), so the
// object outlives the loop and needs no handle; the list is read anew after each call, as an added
// component may move it.
template <class List, class F>
void ForEachListed(const List& list, F&& call) {
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count && i < list.size(); ++i) call(std::to_address(list[i]));
}

template <class F>
void ForEachComponent(GameObject* object, F&& call) {
  if (object != nullptr) ForEachListed(object->components(), call);
}

// One physics world: its Bullet parts, the registry of live colliders and bodies and the contact
// pairs of the last step. Everything it knows is in the instance, so two worlds can live side by
// side; the engine's own is reached through Physics::world() alone.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The Bullet side comes and goes (Engine::Reset drops it); the registry stays, so colliders and
  // bodies still alive rejoin the Bullet world made by a later Create.
  bool exists() const { return bullet_ != nullptr; }
  void Create();
  void Destroy();

  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);

  void Step(float dt);
  void SyncTransforms();

  struct RayResult {
    Collider* collider = nullptr;
    Rigidbody* body = nullptr;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
  };
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RayResult& out);
  int OverlapSphere(const Vector3& center, float radius, Collider** results, int capacity, int layerMask);

  Vector3 gravity = Physics::kDefaultGravity;  // what dynamic bodies fall under (Physics::SetGravity)

  // The enabled colliders, in the order they were enabled (what a recording of the world reads).
  const std::vector<Collider*>& colliders() const { return colliders_; }

 private:
  struct Bullet;
  struct Contacts;
  friend void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  void AttachPending();
  // The collider's world pose as read; null when nothing about it changed since its last sync
  // (never when recheckBody).
  const Transform::World* Refresh(Collider* c, bool recheckBody);
  static bool StillOnItsBody(const Collider* c, const Transform::World& world);
  void Attach(Collider* c, Rigidbody* body);
  void Detach(Collider* c);
  Rigidbody* DesiredBody(Collider* c);
  void SyncColliderPose(Collider* c, const Transform::World& world);

  void EnsureBody(Rigidbody* body);
  bool InWorld(const Rigidbody* body) const;
  void PlaceInWorld(Rigidbody* body);
  void SetKind(Rigidbody* body, int kind);
  void UpdateShape(Rigidbody* body);
  void UseShape(Rigidbody* body, btCollisionShape* shape, const btTransform& offset);
  btTransform Offset(const Rigidbody* body) const;
  void SetOffset(Rigidbody* body, const btTransform& offset);
  btTransform BodyPose(const Rigidbody* body) const;
  void SyncBodyPose(Rigidbody* body, bool teleportOnly);
  void ApplyMotion(Rigidbody* body, float dt);
  void WriteBack(Rigidbody* body);

  void PrepareStep(float dt);
  void AddCandidate(Collider* c0, Collider* c1, float distance, const btVector3& point, const btVector3& normalOnC1);
  void CollectContacts();
  void Dispatch();

  std::unique_ptr<Bullet> bullet_;      // null between Destroy and Create
  std::unique_ptr<Contacts> contacts_;  // the pair buffers, kept with their capacity
  std::vector<Collider*> colliders_;    // registered, in registration order
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> pending_;  // registered since the last step or query
  std::vector<const Transform::World*> worlds_;  // each collider's world pose, read once per step (null: unchanged)
  bool structureDirty_ = false;     // a body came or went: re-attach every collider
  bool stepping_ = false;
  unsigned nextId_ = 1;
};
