#include "platform/physics/physics_world.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/shape_queries.h"

namespace {

// What the pair filter and queries read off a Bullet object: userIndex2 holds its kind and trigger
// bit, userIndex3 the id of the body it moves with (0: none). Every shape in the world points to
// its collider through its user pointer.
enum Kind { kStatic = 0, kKinematic = 1, kDynamic = 2 };
constexpr int kKindMask = 3;
constexpr int kTriggerBit = 4;

// Decides which broadphase pairs Bullet examines at all: never two static colliders, never two
// parts of one body, and solid pairs only when one side is dynamic (so a kinematic enemy on the
// static ground costs no narrow phase).
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (a->getUserIndex3() != 0 && a->getUserIndex3() == b->getUserIndex3()) return false;
    const int kindA = a->getUserIndex2() & kKindMask;
    const int kindB = b->getUserIndex2() & kKindMask;
    if (kindA == kStatic && kindB == kStatic) return false;
    if (((a->getUserIndex2() | b->getUserIndex2()) & kTriggerBit) != 0) return true;
    return kindA == kDynamic || kindB == kDynamic;
  }
};

// One contact point or trigger overlap Bullet reported in this step; a has the smaller id.
struct Candidate {
  std::uint64_t key = 0;
  float distance = 0;  // negative: penetration
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};  // from b toward a
  Collider* a = nullptr;      // registered, so alive, during the step
  Collider* b = nullptr;
};

// A pair of colliders in contact (touching, or within Bullet's contact margin), kept from step to
// step while Bullet reports it; a has the smaller id.
struct Pair {
  std::uint64_t key = 0;
  float distance = 0;  // deepest contact of the step
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};            // from b toward a
  btVector3 relativeVelocity{0, 0, 0};  // b's minus a's, as they went into the step
  Ref<Collider> a, b;
  Ref<Rigidbody> bodyA, bodyB;
  bool trigger = false;
  bool touching = false;
  int deepest = -1;  // index of this step's deepest candidate; -1 while none was seen
};

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

struct Event {
  EventKind kind;
  std::uint32_t slot;  // the pair's state as the event tells it, untouched until the events are delivered
};

// A pair's place in key order. The pairs themselves stay in their slots from step to step: a step
// reorders these small entries, never the pairs with their handles.
struct Entry {
  std::uint64_t key = 0;
  std::uint32_t slot = 0;
};

std::uint64_t PairKey(unsigned a, unsigned b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

bool InMask(int layer, int mask) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }

btTransform PoseOf(const Transform* t) {
  const Transform::World& world = t->world();
  return btTransform(ToBullet(glm::normalize(world.rotation)), ToBullet(world.position));
}

// The world pose of a collider's shape: its object's pose (world, as just read), moved by center in
// the object's space.
btTransform ColliderPose(const Collider* c, const Transform::World& world) {
  const Quaternion rotation = glm::normalize(world.rotation);
  return btTransform(ToBullet(rotation), ToBullet(world.position + rotation * (c->center * world.scale)));
}

// A transform that is not a number (a game fault) leaves the Bullet pose where it was.
bool Finite(const btTransform& t) {
  const btMatrix3x3& m = t.getBasis();
  const btVector3 sum = t.getOrigin() + m[0] + m[1] + m[2];
  return std::isfinite(sum.x() + sum.y() + sum.z());
}

// A kinematic body that stood still through a step sleeps, as a static collider does: Bullet then
// skips its bounds each step (most of the city's bodies stand still in a given step). Standing
// still, it has no velocity to push with. The near callback tests trigger pairs whatever their
// sleep, and a solid pair always has a dynamic side, which never sleeps.
void Rest(btRigidBody* b) {
  if (b->getActivationState() == ISLAND_SLEEPING) return;
  b->forceActivationState(ISLAND_SLEEPING);
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
}

// Moved again: Bullet recomputes its bounds and derives its velocity from the move at each step.
void Wake(btRigidBody* b) {
  if (b->getActivationState() != DISABLE_DEACTIVATION) b->forceActivationState(DISABLE_DEACTIVATION);
}

// No body is massless (its inverse mass would be infinite); a mass that is not a number counts as 1.
float EffectiveMass(float mass) { return std::isfinite(mass) ? std::max(mass, 1e-7f) : 1.0f; }

// A pair's colliders and bodies as its event finds them; null for what is gone. Nothing is freed
// during a step (destroys wait for the frame's end), so an event reads its handles once for both
// sides, and each side's objects with them.
struct Sides {
  Collider* a;
  Collider* b;
  Rigidbody* bodyA;
  Rigidbody* bodyB;
  GameObject* receivers[2][2];  // per side: the collider's object, then its body's when another
  explicit Sides(const Pair& pair)
      : a(pair.a.get()), b(pair.b.get()), bodyA(pair.bodyA.get()), bodyB(pair.bodyB.get()),
        receivers{{ObjectOf(a), BodyObjectOf(a, bodyA)}, {ObjectOf(b), BodyObjectOf(b, bodyB)}} {}
  // Whether a component of that side's objects defines the callback: most sides have none, and
  // cost only this.
  bool Hears(bool forA, std::uint32_t callback) const {
    const GameObject* const* side = receivers[forA ? 0 : 1];
    return (side[0] != nullptr && side[0]->hears(callback)) || (side[1] != nullptr && side[1]->hears(callback));
  }

 private:
  static GameObject* ObjectOf(const Collider* c) { return c != nullptr ? c->gameObject() : nullptr; }
  // A side already gone hears nothing, its body's object included.
  static GameObject* BodyObjectOf(const Collider* c, const Rigidbody* body) {
    if (c == nullptr || body == nullptr || body->gameObject() == c->gameObject()) return nullptr;
    return body->gameObject();
  }
};

Collision MakeCollision(const Pair& pair, const Sides& sides, bool forA, Collider* other, bool entering) {
  Collision collision;
  collision.gameObject = other != nullptr ? other->gameObject() : nullptr;
  collision.collider = other;
  collision.rigidbody = other != nullptr ? (forA ? sides.bodyB : sides.bodyA) : nullptr;
  if (entering) {
    collision.point = FromBullet(pair.point);
    collision.normal = FromBullet(forA ? pair.normal : -pair.normal);
  }
  collision.relativeVelocity = FromBullet(forA ? pair.relativeVelocity : -pair.relativeVelocity);
  return collision;
}

// The callback bit of each kind of event: an object none of whose components defines it is passed
// over, and so is each such component (the city's contacts mostly touch objects that listen to none).
std::uint32_t CallbackOf(EventKind kind) {
  switch (kind) {
    case EventKind::TriggerEnter:
      return kTriggerEnter;
    case EventKind::TriggerStay:
      return kTriggerStay;
    case EventKind::TriggerExit:
      return kTriggerExit;
    case EventKind::CollisionEnter:
      return kCollisionEnter;
    case EventKind::CollisionExit:
      return kCollisionExit;
  }
  return 0;
}

// Tells every listening component of one side's objects (its partner hears of a side already gone
// as null). The caller has seen that the side listens.
void Deliver(EventKind kind, const Pair& pair, const Sides& sides, bool forA) {
  const std::uint32_t callback = CallbackOf(kind);
  Collider* other = forA ? sides.b : sides.a;
  const bool isCollision = kind == EventKind::CollisionEnter || kind == EventKind::CollisionExit;
  const Collision collision =
      isCollision ? MakeCollision(pair, sides, forA, other, kind == EventKind::CollisionEnter) : Collision{};
  for (GameObject* receiver : sides.receivers[forA ? 0 : 1]) {
    if (receiver == nullptr || !receiver->hears(callback)) continue;
    ForEachListed(receiver->contactListeners(), [&](Component* c) {
      if (!c->defines(callback)) return;
      switch (kind) {
        case EventKind::TriggerEnter:
          c->OnTriggerEnter(other);
          break;
        case EventKind::TriggerStay:
          c->OnTriggerStay(other);
          break;
        case EventKind::TriggerExit:
          c->OnTriggerExit(other);
          break;
        case EventKind::CollisionEnter:
          c->OnCollisionEnter(collision);
          break;
        case EventKind::CollisionExit:
          c->OnCollisionExit(collision);
          break;
      }
    });
  }
}

// Calls visit(collider, shape, world pose) for each collider part of a Bullet object: the object's
// own collider, or each child of a body's compound.
template <class F>
void ForEachPart(const btCollisionObject* object, F&& visit) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape->isCompound()) {
    visit(static_cast<Collider*>(shape->getUserPointer()), *shape, object->getWorldTransform());
    return;
  }
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    const btCollisionShape* child = compound->getChildShape(i);
    visit(static_cast<Collider*>(child->getUserPointer()), *child,
          object->getWorldTransform() * compound->getChildTransform(i));
  }
}

// Walks a broadphase tree from the root down to the leaves whose boxes pass test(box), calling
// leaf(object) for each; stops when leaf returns false. The stack is reused: no allocation.
template <class Test, class Leaf>
void WalkTree(const btDbvt& tree, std::vector<const btDbvtNode*>& walkStack, Test&& test, Leaf&& leaf) {
  if (tree.m_root == nullptr) return;
  walkStack.clear();
  walkStack.push_back(tree.m_root);
  while (!walkStack.empty()) {
    const btDbvtNode* node = walkStack.back();
    walkStack.pop_back();
    if (!test(node->volume)) continue;
    if (node->isinternal()) {
      walkStack.push_back(node->childs[0]);
      walkStack.push_back(node->childs[1]);
      continue;
    }
    if (!leaf(static_cast<const btCollisionObject*>(static_cast<btDbvtProxy*>(node->data)->m_clientObject))) return;
  }
}

// The collider a contact belongs to: the shape's own collider, or the compound child at index for
// a body with several.
Collider* Resolve(const btCollisionObject* object, int childIndex) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (!shape->isCompound()) return static_cast<Collider*>(shape->getUserPointer());
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  const int count = compound->getNumChildShapes();
  if (childIndex < 0 || childIndex >= count) {
    if (count != 1) return nullptr;  // cannot tell which part was touched
    childIndex = 0;
  }
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

// How far ahead of a moving part its broadphase box reaches, in halves of its size per step.
constexpr float kBroadphasePrediction = 0.5f;

// Bullet hands its near callback only the dispatcher: this one knows its world.
struct Dispatcher final : btCollisionDispatcher {
  Dispatcher(btCollisionConfiguration* configuration, PhysicsWorld* owner)
      : btCollisionDispatcher(configuration), world(owner) {}
  PhysicsWorld* world;
};
}  // namespace

Vector3 LinearFactor(int constraints) {
  return {(constraints & FreezePositionX) ? 0.0f : 1.0f, (constraints & FreezePositionY) ? 0.0f : 1.0f,
          (constraints & FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 AngularFactor(int constraints) {
  return {(constraints & FreezeRotationX) ? 0.0f : 1.0f, (constraints & FreezeRotationY) ? 0.0f : 1.0f,
          (constraints & FreezeRotationZ) ? 0.0f : 1.0f};
}

// The pairs persist in key order: a step looks up the pairs Bullet reports again, sorts only the
// new ones, and merges the two, so the events come out in key order without sorting every pair.
// Buffers keep their capacity from step to step: a steady scene allocates nothing.
struct PhysicsWorld::Contacts {
  std::vector<Candidate> candidates;
  std::vector<std::uint32_t> fresh;   // candidates of pairs not yet known, by key then depth
  std::vector<Pair> slots;            // every pair known, and the last state of those that just ended
  std::vector<std::uint32_t> vacant;  // slots free for a new pair
  std::vector<Entry> order;           // by key: the last step's pairs, until this step's are merged in
  std::vector<Entry> next;            // this step's, by key
  std::vector<std::uint32_t> ended;   // slots holding the last state of a pair that stopped touching
  std::vector<Event> events;
  std::vector<const btDbvtNode*> walkStack;

  void Clear() {
    candidates.clear();
    fresh.clear();
    slots.clear();
    vacant.clear();
    order.clear();
    next.clear();
    ended.clear();
    events.clear();
  }
  // A free slot; taking one may move every pair, so callers hold indices, not references.
  std::uint32_t Take() {
    if (vacant.empty()) {
      slots.emplace_back();
      // Every slot may fall vacant, or end, at once: those lists never grow on their own.
      vacant.reserve(slots.capacity());
      ended.reserve(slots.capacity());
      return static_cast<std::uint32_t>(slots.size() - 1);
    }
    const std::uint32_t slot = vacant.back();
    vacant.pop_back();
    return slot;
  }
  // Lets go of the pair's handles, so a freed object's bookkeeping is not kept alive by them.
  void Release(std::uint32_t slot) {
    slots[slot] = Pair{};
    vacant.push_back(slot);
  }
};

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;

  explicit Bullet(PhysicsWorld* owner) : dispatcher(&configuration, owner) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&NearCallback);
    // Static colliders sleep and are refreshed only when their transform moves them.
    world.setForceUpdateAllAabbs(false);
    // A moving part's broadphase box reaches ahead of it along its way by half its size: a car or
    // an enemy then stays inside its box for several steps, where each step would otherwise move
    // it in the tree and search the whole city for new pairs. The pairs are still checked exactly.
    broadphase.setVelocityPrediction(kBroadphasePrediction);
    world.setGravity(btVector3(0, 0, 0));  // each body gets Physics::gravity (or none) itself
  }
};

// ---- registry ----

PhysicsWorld::PhysicsWorld() : contacts_(std::make_unique<Contacts>()) {}

// Colliders and bodies still enabled forget this world: their OnDisable then has nothing to leave.
PhysicsWorld::~PhysicsWorld() {
  Destroy();
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Rigidbody* rb : bodies_) rb->world_ = nullptr;
}

void PhysicsWorld::Create() {
  if (bullet_) return;
  bullet_ = std::make_unique<Bullet>(this);
  contacts_->walkStack.reserve(128);
  pending_ = colliders_;  // live colliders of an earlier world rejoin this one
  structureDirty_ = true;
}

void PhysicsWorld::Destroy() {
  if (!bullet_) return;
  for (Collider* c : colliders_) Detach(c);
  for (Rigidbody* rb : bodies_) {
    if (InWorld(rb)) bullet_->world.removeRigidBody(rb->body_.get());
    rb->builtKind_ = -1;
    rb->shapeDirty_ = true;
  }
  bullet_.reset();
  contacts_->Clear();
}

void PhysicsWorld::Add(Collider* c) {
  if (c->id_ == 0) c->id_ = nextId_++;
  c->world_ = this;
  colliders_.push_back(c);
  pending_.push_back(c);
  Create();
}

void PhysicsWorld::Remove(Collider* c) {
  if (c->world_ != this) return;
  colliders_.erase(std::find(colliders_.begin(), colliders_.end(), c));
  pending_.erase(std::remove(pending_.begin(), pending_.end(), c), pending_.end());
  Detach(c);
  c->world_ = nullptr;
}

void PhysicsWorld::Add(Rigidbody* rb) {
  if (rb->id_ == 0) rb->id_ = nextId_++;
  rb->world_ = this;
  bodies_.push_back(rb);
  structureDirty_ = true;
  Create();
}

void PhysicsWorld::Remove(Rigidbody* rb) {
  if (rb->world_ != this) return;
  bodies_.erase(std::find(bodies_.begin(), bodies_.end(), rb));
  for (Collider* c : colliders_) {
    if (c->body_ == rb) Detach(c);
  }
  if (bullet_ && InWorld(rb)) bullet_->world.removeRigidBody(rb->body_.get());
  rb->builtKind_ = -1;
  rb->world_ = nullptr;
  structureDirty_ = true;
}

// ---- colliders ----

Rigidbody* PhysicsWorld::DesiredBody(Collider* c) {
  for (Transform* t = c->transform(); t != nullptr; t = t->parent()) {
    auto* body = t->gameObject()->GetComponent<Rigidbody>();
    if (body == nullptr || body->world_ != this) continue;
    if (!c->StaticOnly()) return body;
    if (!c->warnedStaticOnly_) {
      c->warnedStaticOnly_ = true;
      Debug::LogWarning(std::string(c->TypeName()) + " on " + c->gameObject()->Path() +
                        " is static geometry and does not move with the Rigidbody on " + body->gameObject()->Path() +
                        "; give the body box, sphere or capsule colliders");
    }
    return nullptr;
  }
  return nullptr;
}

const Transform::World* PhysicsWorld::Refresh(Collider* c, bool recheckBody) {
  // A transform keeps its version while neither its pose, its scale nor its parent (nor any
  // ancestor's) changed: then only the collider's own settings can have. With none changed, its
  // pose in the world is the one its last sync left (most of the city stands still).
  Transform* t = c->transform();
  const Transform::World& world = t->world();
  const Collider::ShapeKey key = c->Key();
  if (!recheckBody && c->attachment_ != Collider::Attachment::None && c->isTrigger == c->builtTrigger_ &&
      key == c->builtKey_ && (world.version == c->refreshedVersion_ || StillOnItsBody(c, world))) {
    c->refreshedVersion_ = world.version;
    return c->center == c->poseSynced_.center ? nullptr : &world;
  }
  c->refreshedVersion_ = world.version;
  Transform* parent = t->parent();
  Rigidbody* body = c->body_;
  if (recheckBody || parent != c->parentSeen_ || c->attachment_ == Collider::Attachment::None) body = DesiredBody(c);
  c->parentSeen_ = parent;
  const Vector3 scale = glm::abs(world.scale);
  const bool shapeStale = !c->shapeBuilt_ || !(key == c->builtKey_) || scale != c->builtScale_;
  const bool placeStale =
      c->attachment_ == Collider::Attachment::None || body != c->body_ || c->isTrigger != c->builtTrigger_;
  if (!shapeStale && !placeStale) return &world;
  Detach(c);
  if (shapeStale) {
    c->shape_ = c->BuildShape(scale);
    c->builtKey_ = key;
    c->builtScale_ = scale;
    c->shapeBuilt_ = true;
  }
  if (c->shape_) Attach(c, body);
  return &world;
}

// A collider on its body's own object sits at its center in the body's frame however the body
// moves: while its scale and parent stay, its pose needs nothing (most of a crowd's moving colliders).
bool PhysicsWorld::StillOnItsBody(const Collider* c, const Transform::World& world) {
  const Collider::PoseKey& synced = c->poseSynced_;
  return synced.attachment == Collider::Attachment::Child && synced.version == 0 &&
         BitEqual(world.scale, synced.scale) && c->transform()->parent() == c->parentSeen_;
}

void PhysicsWorld::Attach(Collider* c, Rigidbody* body) {
  c->builtTrigger_ = c->isTrigger;
  c->body_ = body;
  c->shape_->setUserPointer(c);
  if (body != nullptr && !c->isTrigger) {
    body->compound_->addChildShape(btTransform::getIdentity(), c->shape_.get());
    body->shapeDirty_ = true;
    c->attachment_ = Collider::Attachment::Child;
    PlaceInWorld(body);  // its first solid part brings a kinematic body into Bullet's world
    SyncColliderPose(c, c->transform()->world());
    bullet_->world.updateSingleAabb(body->body_.get());  // queries before the next step see the part
    return;
  }
  if (!c->object_) c->object_ = std::make_unique<btCollisionObject>();
  btCollisionObject* object = c->object_.get();
  object->setCollisionShape(c->shape_.get());
  int flags = body != nullptr ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Sleeps, static or on a body: the pose sync sets its pose and bounds whenever its transforms
  // move it, so Bullet's pass over awake objects would only repeat that work each step. The near
  // callback tests trigger pairs whatever their sleep; a solid one is static and meets only
  // dynamic bodies, which stay awake.
  object->forceActivationState(ISLAND_SLEEPING);
  object->setUserIndex2((body != nullptr ? kKinematic : kStatic) | (c->isTrigger ? kTriggerBit : 0));
  object->setUserIndex3(body != nullptr ? static_cast<int>(body->id_) : 0);
  object->setWorldTransform(ColliderPose(c, c->transform()->world()));
  bullet_->world.addCollisionObject(object);
  c->attachment_ = Collider::Attachment::Own;
}

void PhysicsWorld::Detach(Collider* c) {
  if (c->attachment_ == Collider::Attachment::Own && bullet_) bullet_->world.removeCollisionObject(c->object_.get());
  if (c->attachment_ == Collider::Attachment::Child) {
    Rigidbody* rb = c->body_;
    rb->compound_->removeChildShape(c->shape_.get());
    rb->shapeDirty_ = true;
    // The collider may be freed before the next step: the body must not keep using its shape.
    if (rb->body_->getCollisionShape() == c->shape_.get())
      UseShape(rb, rb->compound_.get(), btTransform::getIdentity());
    PlaceInWorld(rb);
  }
  c->attachment_ = Collider::Attachment::None;
  c->body_ = nullptr;
  c->poseSynced_ = {};  // a later attachment places its shape anew
}

void PhysicsWorld::SyncColliderPose(Collider* c, const Transform::World& world) {
  // A collider whose transform did not move since the last sync keeps its pose: most of the city
  // is static and would otherwise cost a pose per collider per step. Its transform's version
  // follows every ancestor's, its body's too. One on its body's own object sits at its center in
  // the body's frame however the body moves: its center and scale alone place it.
  const bool onBody = c->attachment_ == Collider::Attachment::Child && c->gameObject() == c->body_->gameObject();
  const Collider::PoseKey key{c->attachment_, c->body_, onBody ? 0 : world.version, c->center,
                              onBody ? world.scale : Vec3::zero};
  if (key == c->poseSynced_) return;
  c->poseSynced_ = key;
  if (c->attachment_ == Collider::Attachment::Own) {
    const btTransform pose = ColliderPose(c, world);
    if (pose == c->object_->getWorldTransform() || !Finite(pose)) return;
    c->object_->setWorldTransform(pose);
    bullet_->world.updateSingleAabb(c->object_.get());
    return;
  }
  if (c->attachment_ != Collider::Attachment::Child) return;
  // Placed in the body's space: a collider on the body's own object only sits at its center; one
  // on a child object follows that child's transform.
  btTransform local;
  if (onBody) {
    local = btTransform(btQuaternion::getIdentity(), ToBullet(c->center * world.scale));
  } else {
    local = PoseOf(c->body_->transform()).inverse() * ColliderPose(c, world);
  }
  btCompoundShape* compound = c->body_->compound_.get();
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    if (compound->getChildShape(i) != c->shape_.get()) continue;
    if (compound->getChildTransform(i) == local || !Finite(local)) return;
    compound->updateChildTransform(i, local, true);
    Rigidbody* rb = c->body_;
    btRigidBody* b = rb->body_.get();
    if (b->getCollisionShape() == c->shape_.get()) {
      // The lone collider moved within its object: the body's frame moves with it.
      SetOffset(rb, local);
      const btTransform pose = BodyPose(rb);
      rb->motionState_->pose = pose;
      b->setWorldTransform(pose);
      b->setInterpolationWorldTransform(pose);
    }
    bullet_->world.updateSingleAabb(b);
    return;
  }
}

void PhysicsWorld::AttachPending() {
  if (pending_.empty() || !bullet_) return;
  for (Rigidbody* rb : bodies_) EnsureBody(rb);
  for (Collider* c : pending_) SyncColliderPose(c, *Refresh(c, true));
  pending_.clear();
}

// ---- bodies ----

void PhysicsWorld::EnsureBody(Rigidbody* rb) {
  if (!rb->body_) {
    rb->compound_ = std::make_unique<btCompoundShape>(false);  // no child tree: its queries would allocate
    rb->motionState_ = std::make_unique<BodyMotionState>();
    btRigidBody::btRigidBodyConstructionInfo info(0, rb->motionState_.get(), rb->compound_.get());
    rb->body_ = std::make_unique<btRigidBody>(info);
    btRigidBody* b = rb->body_.get();
    b->setUserIndex3(static_cast<int>(rb->id_));
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    b->setDamping(0, 0);  // drag is applied our way, before each step
  }
  const int kind = rb->isKinematic_ ? kKinematic : kDynamic;
  if (rb->builtKind_ != kind) SetKind(rb, kind);
}

void PhysicsWorld::UseShape(Rigidbody* rb, btCollisionShape* shape, const btTransform& offset) {
  btRigidBody* b = rb->body_.get();
  // Bullet keeps a body's shape in its broadphase entry: a new shape means leaving and rejoining.
  const bool inWorld = b->getBroadphaseHandle() != nullptr;
  if (inWorld) bullet_->world.removeRigidBody(b);
  b->setCollisionShape(shape);
  SetOffset(rb, offset);
  const btTransform pose = BodyPose(rb);
  rb->motionState_->pose = pose;
  b->setWorldTransform(pose);
  b->setInterpolationWorldTransform(pose);
  if (inWorld) bullet_->world.addRigidBody(b);
}

btTransform PhysicsWorld::Offset(const Rigidbody* rb) const {
  return btTransform(ToBullet(rb->offsetRotation_), ToBullet(rb->offsetPosition_));
}

void PhysicsWorld::SetOffset(Rigidbody* rb, const btTransform& offset) {
  rb->offsetPosition_ = FromBullet(offset.getOrigin());
  rb->offsetRotation_ = FromBullet(offset.getRotation());
  rb->poseVersion_ = 0;  // the pose changes with the offset
}

bool PhysicsWorld::InWorld(const Rigidbody* rb) const { return rb->body_ && rb->body_->getBroadphaseHandle() != nullptr; }

// A kinematic body without a solid part (a car or a beam that carries only trigger volumes) stays
// out of Bullet's world: nothing can touch a shape of nothing, yet in the world it would cost its
// bounds, a broadphase move and its kinematic state at every step it moves. Its trigger volumes are
// objects of their own that pair under its id whether it is in the world or not.
void PhysicsWorld::PlaceInWorld(Rigidbody* rb) {
  const bool wanted = rb->builtKind_ == kDynamic || rb->compound_->getNumChildShapes() > 0;
  if (!bullet_ || wanted == InWorld(rb)) return;
  btRigidBody* b = rb->body_.get();
  if (wanted) {
    const btTransform pose = BodyPose(rb);
    rb->motionState_->pose = pose;
    b->setWorldTransform(pose);
    b->setInterpolationWorldTransform(pose);
    rb->poseVersion_ = 0;
    bullet_->world.addRigidBody(b);
  } else {
    bullet_->world.removeRigidBody(b);
  }
}

// Where the Bullet body stands for its object's transform as it is now.
btTransform PhysicsWorld::BodyPose(const Rigidbody* rb) const { return PoseOf(rb->transform()) * Offset(rb); }

void PhysicsWorld::SetKind(Rigidbody* rb, int kind) {
  btRigidBody* b = rb->body_.get();
  if (b->getBroadphaseHandle() != nullptr) bullet_->world.removeRigidBody(b);  // the filter sees kinds at joining
  int flags = b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kind == kKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b->setCollisionFlags(flags);
  b->setUserIndex2(kind);
  rb->builtKind_ = kind;
  rb->builtMass_ = -1;
  rb->poseVersion_ = 0;
  UpdateShape(rb);
  const btTransform pose = BodyPose(rb);
  rb->motionState_->pose = pose;
  b->setWorldTransform(pose);
  b->setInterpolationWorldTransform(pose);
  // Dynamic bodies never sleep: few move at once, and a sleeping body would miss a static trigger
  // that its transform moved onto it. A kinematic one sleeps only while it stands still (Rest).
  b->forceActivationState(DISABLE_DEACTIVATION);
  b->clearForces();
  const Vector3 velocity = kind == kDynamic ? rb->velocity_ * LinearFactor(rb->constraints_) : Vec3::zero;
  const Vector3 spin = kind == kDynamic ? rb->angularVelocity_ * AngularFactor(rb->constraints_) : Vec3::zero;
  b->setLinearVelocity(ToBullet(velocity));
  b->setAngularVelocity(ToBullet(spin));
  b->setInterpolationLinearVelocity(ToBullet(velocity));
  b->setInterpolationAngularVelocity(ToBullet(spin));
  PlaceInWorld(rb);
  rb->writtenPosition_ = rb->transform()->position();
  rb->writtenRotation_ = rb->transform()->rotation();
}

// Picks the body's shape (its lone collider's, or the compound) and recomputes its mass and
// inertia after colliders came or went or the mass changed.
void PhysicsWorld::UpdateShape(Rigidbody* rb) {
  const float mass = rb->builtKind_ == kKinematic ? 0.0f : EffectiveMass(rb->mass);  // Bullet's kinematic has none
  if (!rb->shapeDirty_ && mass == rb->builtMass_) return;
  btRigidBody* b = rb->body_.get();
  btCompoundShape* compound = rb->compound_.get();
  compound->recalculateLocalAabb();
  btCollisionShape* shape = compound;
  btTransform offset = btTransform::getIdentity();
  if (compound->getNumChildShapes() == 1) {
    shape = compound->getChildShape(0);
    offset = compound->getChildTransform(0);
  }
  if (shape != b->getCollisionShape() || !(offset == Offset(rb))) UseShape(rb, shape, offset);
  btVector3 inertia(0, 0, 0);
  if (mass > 0) {
    shape->calculateLocalInertia(mass, inertia);
    if (inertia.isZero()) inertia.setValue(mass / 6, mass / 6, mass / 6);  // no collider: a unit cube's
  }
  b->setMassProps(mass, inertia);
  b->updateInertiaTensor();
  rb->builtMass_ = mass;
  rb->shapeDirty_ = false;
}

void PhysicsWorld::SyncBodyPose(Rigidbody* rb, bool teleportOnly) {
  btRigidBody* b = rb->body_.get();
  const bool moving = !teleportOnly && (rb->hasMovePosition_ || rb->hasMoveRotation_);
  if (!InWorld(rb)) {
    // Out of the world only a sweep needs the pose, for its velocity (ApplyMotion): from where
    // the body stands now. It is placed anew when it joins the world (PlaceInWorld).
    if (!moving) return;
    b->setInterpolationWorldTransform(BodyPose(rb));
  }
  // A kinematic body whose transform has not moved since its pose was taken from it keeps the
  // pose: most of the city's bodies stand still in a given step.
  const bool followsTransform = rb->builtKind_ == kKinematic && !moving;
  const Transform::World& world = rb->transform()->world();
  const std::uint64_t version = followsTransform ? world.version : 0;
  if (followsTransform && version == rb->poseVersion_) {
    Rest(b);
    return;
  }
  rb->poseVersion_ = version;
  btTransform target(ToBullet(glm::normalize(world.rotation)), ToBullet(world.position));
  if (moving) {
    if (rb->hasMovePosition_) target.setOrigin(ToBullet(rb->movePosition_));
    if (rb->hasMoveRotation_) target.setRotation(ToBullet(glm::normalize(rb->moveRotation_)));
  }
  if (!Finite(target)) return;
  // Most bodies turn about their collider's center, an offset without a turn: no matrix product.
  const btTransform pose = rb->offsetRotation_ == IdentityRotation()
                               ? btTransform(target.getBasis(), target(ToBullet(rb->offsetPosition_)))
                               : target * Offset(rb);
  if (rb->builtKind_ == kKinematic) {
    if (pose == rb->motionState_->pose) {
      Rest(b);
      return;
    }
    Wake(b);
    rb->motionState_->pose = pose;
    // Following the transform is a teleport (no sweep velocity); MovePosition sweeps, and Bullet
    // derives the push velocity from the old pose to the new one.
    if (!moving) b->setInterpolationWorldTransform(pose);
    b->setWorldTransform(pose);
  } else {
    const bool movedByTransform =
        rb->transform()->position() != rb->writtenPosition_ || rb->transform()->rotation() != rb->writtenRotation_;
    if (!moving && !movedByTransform) return;
    rb->motionState_->pose = pose;
    b->setWorldTransform(pose);
    b->setInterpolationWorldTransform(pose);
  }
  // A step recomputes the bounds of every awake body itself; queries between steps need them now.
  if (teleportOnly && InWorld(rb)) bullet_->world.updateSingleAabb(b);
}

void PhysicsWorld::ApplyMotion(Rigidbody* rb, float dt) {
  btRigidBody* b = rb->body_.get();
  if (rb->builtKind_ == kDynamic) {
    const Vector3 linear = LinearFactor(rb->constraints_);
    const Vector3 angular = AngularFactor(rb->constraints_);
    const float mass = EffectiveMass(rb->mass);
    b->setLinearFactor(ToBullet(linear));
    b->setAngularFactor(ToBullet(angular));
    b->setGravity(rb->useGravity_ ? ToBullet(gravity) : btVector3(0, 0, 0));
    Vector3 velocity = rb->velocitySet_ ? rb->velocity_ : FromBullet(b->getLinearVelocity());
    velocity = velocity / (1 + std::max(rb->drag, 0.0f) * dt) + rb->velocityChange_ + rb->impulse_ / mass;
    Vector3 spin = rb->angularVelocitySet_ ? rb->angularVelocity_ : FromBullet(b->getAngularVelocity());
    spin /= 1 + std::max(rb->angularDrag, 0.0f) * dt;
    rb->stepVelocity_ = velocity * linear;
    b->setLinearVelocity(ToBullet(rb->stepVelocity_));
    b->setAngularVelocity(ToBullet(spin * angular));
    b->applyCentralForce(ToBullet(rb->force_ + rb->acceleration_ * mass));
  } else {
    rb->stepVelocity_ = rb->velocity_;
    // Bullet derives a kinematic body's velocity from its sweep only for the bodies in its world;
    // following its transform is a teleport, and a resting one has none either.
    if (!InWorld(rb)) {
      if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
        b->saveKinematicState(dt);
      } else {
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
      }
    }
  }
  // Forces on a kinematic body are dropped, as they would be by the simulation.
  rb->velocitySet_ = rb->angularVelocitySet_ = false;
  rb->force_ = rb->acceleration_ = rb->impulse_ = rb->velocityChange_ = Vec3::zero;
}

void PhysicsWorld::WriteBack(Rigidbody* rb) {
  btRigidBody* b = rb->body_.get();
  Transform* t = rb->transform();
  if (rb->builtKind_ == kDynamic) {
    const btTransform pose = b->getWorldTransform() * Offset(rb).inverse();
    t->SetPosition(FromBullet(pose.getOrigin()));
    t->SetRotation(glm::normalize(FromBullet(pose.getRotation())));
    // Read back, not the values written: a parent's inverse may round them, and a mismatch would
    // look like a teleport at the next step. Only a dynamic body's sync compares them.
    rb->writtenPosition_ = t->position();
    rb->writtenRotation_ = t->rotation();
  } else {
    if (rb->hasMovePosition_) t->SetPosition(rb->movePosition_);
    if (rb->hasMoveRotation_) t->SetRotation(glm::normalize(rb->moveRotation_));
  }
  rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
  rb->velocity_ = FromBullet(b->getLinearVelocity());
  rb->angularVelocity_ = FromBullet(b->getAngularVelocity());
}

// ---- the step ----

// Each collider's world pose is read once: nothing moves a transform until the write-back. Only the
// colliders whose transform or settings changed are synced.
void PhysicsWorld::PrepareStep(float dt) {
  for (Rigidbody* rb : bodies_) EnsureBody(rb);
  worlds_.clear();
  for (Collider* c : colliders_) worlds_.push_back(Refresh(c, structureDirty_));
  structureDirty_ = false;
  pending_.clear();
  for (Rigidbody* rb : bodies_) {
    UpdateShape(rb);
    SyncBodyPose(rb, dt <= 0);
    if (dt > 0) ApplyMotion(rb, dt);
  }
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (worlds_[i] != nullptr) SyncColliderPose(colliders_[i], *worlds_[i]);
  }
}

void PhysicsWorld::SyncTransforms() {
  if (!bullet_) return;
  PrepareStep(0);
}

void PhysicsWorld::Step(float dt) {
  if (!bullet_ || !(dt > 0) || !std::isfinite(dt)) return;
  if (stepping_) {
    Debug::LogWarning(
        "Physics::Step was called from a contact callback and was skipped; steps run from the frame loop");
    return;
  }
  stepping_ = true;
  PrepareStep(dt);
  contacts_->candidates.clear();
  bullet_->world.stepSimulation(dt, 0);  // the near callback gathers the trigger pairs
  for (Rigidbody* rb : bodies_) WriteBack(rb);
  CollectContacts();
  Dispatch();
  stepping_ = false;
}

// Trigger pairs skip Bullet's contact algorithms: they only need to know whether the parts
// overlap, not how deep (EPA on a deep pair costs microseconds). Solid pairs go Bullet's way.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (((a->getUserIndex2() | b->getUserIndex2()) & kTriggerBit) == 0) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // The broadphase pairs boxes that reach ahead of moving parts; the parts' own boxes tell most
  // of those pairs apart before the shapes are tested.
  const btBroadphaseProxy* p0 = pair.m_pProxy0;
  const btBroadphaseProxy* p1 = pair.m_pProxy1;
  if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) return;
  ForEachPart(a, [&](Collider* ca, const btCollisionShape& sa, const btTransform& pa) {
    ForEachPart(b, [&](Collider* cb, const btCollisionShape& sb, const btTransform& pb) {
      if (ca != cb && ShapesOverlap(sa, pa, sb, pb)) {
        static_cast<Dispatcher&>(dispatcher).world->AddCandidate(ca, cb, 0, (pa.getOrigin() + pb.getOrigin()) * 0.5f, btVector3(0, 0, 0));
      }
    });
  });
}

void PhysicsWorld::AddCandidate(Collider* c0, Collider* c1, float distance, const btVector3& point,
                                const btVector3& normalOnC1) {
  const bool ordered = c0->id_ < c1->id_;
  Candidate& candidate = contacts_->candidates.emplace_back();
  candidate.a = ordered ? c0 : c1;
  candidate.b = ordered ? c1 : c0;
  candidate.key = PairKey(candidate.a->id_, candidate.b->id_);
  candidate.distance = distance;
  candidate.point = point;
  candidate.normal = ordered ? normalOnC1 : -normalOnC1;  // the normal runs from b toward a
}

// Adds the solid pairs of this step from Bullet's contact manifolds to the trigger pairs, then
// finds each one's pair: a known pair keeps its deepest point, a new one waits in fresh.
void PhysicsWorld::CollectContacts() {
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
  for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      Collider* c0 = Resolve(manifold->getBody0(), point.m_index0);
      Collider* c1 = Resolve(manifold->getBody1(), point.m_index1);
      if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
      // Bullet's normal lies on body 1 and points toward body 0.
      AddCandidate(c0, c1, point.getDistance(), (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f,
                   point.m_normalWorldOnB);
    }
  }
  const std::vector<Candidate>& candidates = contacts_->candidates;
  const std::vector<Entry>& order = contacts_->order;
  std::vector<std::uint32_t>& fresh = contacts_->fresh;
  fresh.clear();
  for (std::uint32_t i = 0; i < candidates.size(); ++i) {
    const Candidate& candidate = candidates[i];
    auto known = std::lower_bound(order.begin(), order.end(), candidate.key,
                                  [](const Entry& entry, std::uint64_t key) { return entry.key < key; });
    if (known == order.end() || known->key != candidate.key) {
      fresh.push_back(i);
      continue;
    }
    Pair& pair = contacts_->slots[known->slot];
    if (pair.deepest < 0 || candidate.distance < candidates[pair.deepest].distance) pair.deepest = static_cast<int>(i);
  }
  std::sort(fresh.begin(), fresh.end(), [&](std::uint32_t x, std::uint32_t y) {
    const Candidate& cx = candidates[x];
    const Candidate& cy = candidates[y];
    return cx.key != cy.key ? cx.key < cy.key : cx.distance < cy.distance;
  });
}

// Compares this step's pairs with the last step's, then tells both sides. A pair counts as touching
// once a point reaches distance <= 0; a solid pair already touching lasts while Bullet keeps any
// point, so a body resting on the ground does not flicker between enter and exit. Pairs seen but
// not yet touching are remembered too: Bullet's solver stops a falling body a step before it
// touches, and the speed it had when the pair was first seen is the impact the enter reports.
void PhysicsWorld::Dispatch() {
  Contacts& k = *contacts_;
  // Brings a pair up to this step's deepest point and the speeds its bodies went into the step with.
  auto fill = [](Pair& pair, const Candidate& candidate, bool keepVelocity) {
    pair.distance = candidate.distance;
    pair.point = candidate.point;
    pair.normal = candidate.normal;
    const Rigidbody* a = candidate.a->body_;
    const Rigidbody* b = candidate.b->body_;
    if (pair.bodyA.get() != a) pair.bodyA = candidate.a->body_;
    if (pair.bodyB.get() != b) pair.bodyB = candidate.b->body_;
    if (!keepVelocity) {
      pair.relativeVelocity =
          ToBullet((b != nullptr ? b->stepVelocity_ : Vec3::zero) - (a != nullptr ? a->stepVelocity_ : Vec3::zero));
    }
  };
  k.ended.clear();
  k.events.clear();
  // The pair ends with the state it had: its slot is let go once the events are delivered.
  auto exit = [&](std::uint32_t slot) {
    k.events.push_back({k.slots[slot].trigger ? EventKind::TriggerExit : EventKind::CollisionExit, slot});
    k.ended.push_back(slot);
  };
  // Brings a pair Bullet reports again to this step's state; true when it was touching as the
  // same kind (a trigger that turned solid, or back, ends and starts anew).
  auto advance = [&](std::uint32_t slot) {
    const Candidate& now = k.candidates[k.slots[slot].deepest];
    k.slots[slot].deepest = -1;
    const bool trigger = now.a->isTrigger || now.b->isTrigger;
    const bool sameKind = trigger == k.slots[slot].trigger;
    const bool wasTouching = sameKind && k.slots[slot].touching;
    const bool touching = now.distance <= 0 || (wasTouching && !trigger);
    if (k.slots[slot].touching && (!sameKind || !touching)) {
      const std::uint32_t last = k.Take();
      k.slots[last] = k.slots[slot];
      exit(last);
    }
    Pair& pair = k.slots[slot];
    fill(pair, now, sameKind && !pair.touching);
    pair.trigger = trigger;
    pair.touching = touching;
    return wasTouching;
  };
  auto tell = [&](std::uint32_t slot, bool wasTouching) {
    const Pair& pair = k.slots[slot];
    if (pair.touching && wasTouching && pair.trigger) k.events.push_back({EventKind::TriggerStay, slot});
    if (pair.touching && !wasTouching)
      k.events.push_back({pair.trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter, slot});
  };
  k.next.clear();
  std::size_t i = 0, j = 0;
  while (i < k.order.size() || j < k.fresh.size()) {
    const Candidate* fresh = j < k.fresh.size() ? &k.candidates[k.fresh[j]] : nullptr;
    if (fresh == nullptr || (i < k.order.size() && k.order[i].key < fresh->key)) {
      const Entry entry = k.order[i++];
      if (k.slots[entry.slot].deepest < 0) {  // Bullet no longer reports it
        if (k.slots[entry.slot].touching) exit(entry.slot);
        else k.Release(entry.slot);
        continue;
      }
      tell(entry.slot, advance(entry.slot));
      k.next.push_back(entry);
      continue;
    }
    for (++j; j < k.fresh.size() && k.candidates[k.fresh[j]].key == fresh->key;) ++j;  // its deepest came first
    const std::uint32_t slot = k.Take();
    Pair& pair = k.slots[slot];
    pair.key = fresh->key;
    pair.a = fresh->a;
    pair.b = fresh->b;
    fill(pair, *fresh, false);
    pair.trigger = fresh->a->isTrigger || fresh->b->isTrigger;
    pair.touching = fresh->distance <= 0;
    k.next.push_back({pair.key, slot});
    tell(slot, false);
  }
  for (const Event& event : k.events) {
    const Pair& pair = k.slots[event.slot];
    const Sides sides(pair);
    const std::uint32_t callback = CallbackOf(event.kind);
    if (sides.Hears(true, callback)) Deliver(event.kind, pair, sides, true);
    if (sides.Hears(false, callback)) Deliver(event.kind, pair, sides, false);
  }
  for (std::uint32_t slot : k.ended) k.Release(slot);
  k.order.swap(k.next);
}

// ---- queries ----

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RayResult& out) {
  if (!bullet_) return false;
  const float length = glm::length(direction);
  if (!(length > 0) || !std::isfinite(length) || !std::isfinite(origin.x + origin.y + origin.z) || !(maxDistance > 0)) {
    return false;
  }
  AttachPending();
  const btVector3 from = ToBullet(origin);
  const btVector3 unit = ToBullet(direction / length);
  const btVector3 inverse(unit.x() != 0 ? 1 / unit.x() : BT_LARGE_FLOAT, unit.y() != 0 ? 1 / unit.y() : BT_LARGE_FLOAT,
                          unit.z() != 0 ? 1 / unit.z() : BT_LARGE_FLOAT);
  const unsigned signs[3] = {inverse.x() < 0, inverse.y() < 0, inverse.z() < 0};
  btScalar best = std::min(maxDistance, Physics::kMaxRayDistance);  // shrinks with each nearer hit
  btVector3 normal(0, 0, 0);
  Collider* nearest = nullptr;
  auto crosses = [&](const btDbvtVolume& box) {
    const btVector3 bounds[2] = {box.Mins(), box.Maxs()};
    btScalar enter = 0;
    return btRayAabb2(from, inverse, signs, bounds, enter, 0, best);
  };
  auto part = [&](Collider* collider, const btCollisionShape& shape, const btTransform& pose) {
    btScalar distance;
    btVector3 n;
    if (!InMask(collider->gameObject()->layer, layerMask) || !RayHitsShape(shape, pose, from, unit, best, distance, n))
      return;
    best = distance;
    normal = n;
    nearest = collider;
  };
  for (const btDbvt& tree : bullet_->broadphase.m_sets) {
    WalkTree(tree, contacts_->walkStack, crosses, [&](const btCollisionObject* object) {
      if ((object->getUserIndex2() & kTriggerBit) == 0) ForEachPart(object, part);
      return true;
    });
  }
  if (nearest == nullptr) return false;
  out.collider = nearest;
  out.body = nearest->body_;
  out.point = FromBullet(from + unit * best);
  out.normal = FromBullet(normal.normalized());
  out.distance = best;
  return true;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, Collider** results, int capacity, int layerMask) {
  if (!bullet_ || results == nullptr || capacity <= 0 || !(radius >= 0) || !std::isfinite(radius) ||
      !std::isfinite(center.x + center.y + center.z)) {
    return 0;
  }
  AttachPending();
  const btVector3 c = ToBullet(center);
  const btDbvtVolume bounds = btDbvtVolume::FromCR(c, radius);
  int found = 0;
  auto part = [&](Collider* collider, const btCollisionShape& shape, const btTransform& pose) {
    if (found < capacity && InMask(collider->gameObject()->layer, layerMask) &&
        SphereTouchesShape(shape, pose, c, radius)) {
      results[found++] = collider;
    }
  };
  for (const btDbvt& tree : bullet_->broadphase.m_sets) {
    WalkTree(
        tree, contacts_->walkStack, [&](const btDbvtVolume& box) { return Intersect(box, bounds); },
        [&](const btCollisionObject* object) {
          ForEachPart(object, part);
          return found < capacity;
        });
  }
  return found;
}
