#pragma once
// The populated city's physics, recorded and replayed. A recording takes every enabled collider of
// the running city (its shape, trigger bit, layer and body) and, at each physics step, the pose of
// every body; static colliders keep their pose. Two replays run the same frames: one through our
// whole physics step (colliders and bodies on plain objects, with components that hear what the
// city's objects hear), one through bare Bullet doing the same work (the same broadphase and its
// settings, the same shapes and pair filter, the poses set at each step, and the contact points read
// from Bullet's manifolds each step, as a game on Bullet alone reads them).
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace city_physics {

constexpr float kStep = 0.02f;

struct Pose {
  Vector3 position{0, 0, 0};
  Quaternion rotation = IdentityRotation();
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// One collider as the city has it.
struct Part {
  ShapeKind kind = ShapeKind::Box;
  Vector3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 2;
  int direction = 1;
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  Vector3 center{0, 0, 0};
  Vector3 scale{1, 1, 1};  // the lossy scale of its object
  bool trigger = false;
  int layer = 0;
  int body = -1;          // index into Frames::bodies; -1 for static geometry
  bool onBody = true;     // on the body's own object, else on a child placed by local
  Pose local;             // the child's pose in its body's frame
  Pose world;             // a static collider's object's pose
  bool hearsStay = false;      // a component of its objects listens to trigger stays
  bool hearsContacts = false;  // ... or to enters and exits
};

struct Body {
  bool kinematic = true;
  float mass = 1;
  int constraints = 0;
  bool gravity = true;
  Vector3 scale{1, 1, 1};
};

struct Frames {
  std::vector<Part> parts;
  std::vector<Body> bodies;
  std::vector<std::vector<Pose>> steps;  // each step: every body's pose, as the step saw it
};

inline Pose PoseOf(const Transform* t) { return {t->position(), t->rotation()}; }

// Takes a body's pose at each fixed step, after the game's FixedUpdate pass moved it and before
// the world steps. Made after the city's components, so it runs after theirs.
class FrameRecorder final : public Component {
  COMPONENT(FrameRecorder)
 public:
  Frames* frames = nullptr;
  std::vector<Ref<GameObject>> bodies;  // a body destroyed meanwhile keeps its last pose

  void FixedUpdate() override {
    std::vector<Pose> poses = frames->steps.empty() ? std::vector<Pose>(bodies.size()) : frames->steps.back();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (GameObject* body = bodies[i].get()) poses[i] = PoseOf(body->transform());
    }
    frames->steps.push_back(std::move(poses));
  }
};

constexpr std::uint32_t kEntersAndExits = kTriggerEnter | kTriggerExit | kCollisionEnter | kCollisionExit;

// Whether a component of the collider's object or of its body's object defines one of callbacks.
inline bool Hears(const Collider* c, const Rigidbody* body, std::uint32_t callbacks) {
  return c->gameObject()->hears(callbacks) || (body != nullptr && body->gameObject()->hears(callbacks));
}

// Reads every enabled collider of the running world and its body, then records `steps` physics
// steps of play, running the frame loop through tick (one frame per call).
template <class Tick>
Frames Record(int steps, Tick&& tick) {
  Frames frames;
  std::vector<Rigidbody*> bodies;
  std::vector<Ref<GameObject>> bodyObjects;
  for (Collider* c : Physics::world().colliders()) {
    Part part;
    if (const auto* box = dynamic_cast<const BoxCollider*>(c)) {
      part.kind = ShapeKind::Box;
      part.size = box->size;
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(c)) {
      part.kind = ShapeKind::Sphere;
      part.radius = sphere->radius;
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(c)) {
      part.kind = ShapeKind::Capsule;
      part.radius = capsule->radius;
      part.height = capsule->height;
      part.direction = capsule->direction;
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(c)) {
      part.kind = ShapeKind::Mesh;
      part.vertices = mesh->vertices;
      part.triangles = mesh->triangles;
    }
    part.center = c->center;
    part.scale = glm::abs(c->transform()->lossyScale());
    part.trigger = c->isTrigger;
    part.layer = c->gameObject()->layer;
    Rigidbody* body = c->attachedRigidbody();
    part.hearsStay = Hears(c, body, kTriggerStay);
    part.hearsContacts = Hears(c, body, kEntersAndExits);
    part.world = PoseOf(c->transform());
    if (body != nullptr) {
      auto found = std::find(bodies.begin(), bodies.end(), body);
      if (found == bodies.end()) {
        bodies.push_back(body);
        bodyObjects.emplace_back(body->gameObject());
        frames.bodies.push_back({body->isKinematic(), body->mass, body->constraints(), body->useGravity(),
                                 glm::abs(body->transform()->lossyScale())});
        found = bodies.end() - 1;
      }
      part.body = static_cast<int>(found - bodies.begin());
      part.onBody = c->gameObject() == body->gameObject();
      const Quaternion inverse = glm::inverse(body->transform()->rotation());
      part.local = {inverse * (c->transform()->position() - body->transform()->position()),
                    inverse * c->transform()->rotation()};
    }
    frames.parts.push_back(std::move(part));
  }
  GameObject* recorder = GameObject::Create("FrameRecorder");
  auto* taking = recorder->AddComponent<FrameRecorder>();
  taking->frames = &frames;
  taking->bodies = bodyObjects;
  while (static_cast<int>(frames.steps.size()) < steps) tick();
  frames.steps.resize(steps);
  Destroy(recorder);
  return frames;
}

// ---- the replay through our physics layer ----

// What a city object's contact callbacks cost at the least: every enter and exit where the city's
// object listens to any, with stays only where it listens to them.
class ContactListener : public Component {
  COMPONENT(ContactListener)
 public:
  long heard = 0;
  void OnTriggerEnter(Collider*) override { ++heard; }
  void OnTriggerExit(Collider*) override { ++heard; }
  void OnCollisionEnter(const Collision&) override { ++heard; }
  void OnCollisionExit(const Collision&) override { ++heard; }
};

class StayListener final : public ContactListener {
  COMPONENT(StayListener)
 public:
  void OnTriggerStay(Collider*) override { ++heard; }
};

inline void Place(Transform* t, const Pose& pose) {
  t->SetPosition(pose.position);
  t->SetRotation(pose.rotation);
}

// The recorded colliders and bodies on plain objects of a fresh engine, built in `world` afresh.
class OurReplay {
 public:
  OurReplay(const Frames& frames, std::unique_ptr<World>& world) : frames_(frames) {
    Engine::Reset(world);
    Physics::Initialize();
    const std::vector<Pose>& first = frames.steps.front();
    for (std::size_t i = 0; i < frames.bodies.size(); ++i) {
      const Body& recorded = frames.bodies[i];
      GameObject* object = GameObject::Create("Body");
      Place(object->transform(), first[i]);
      object->transform()->localScale = recorded.scale;
      auto* body = object->AddComponent<Rigidbody>();
      body->mass = recorded.mass;
      body->SetKinematic(recorded.kinematic);
      body->SetConstraints(recorded.constraints);
      body->SetUseGravity(recorded.gravity);
      bodies_.push_back(object->transform());
    }
    for (const Part& part : frames.parts) AddPart(part);
  }

  // The game's part: it moves the objects' transforms, as the city's agents and players do.
  void MoveBodies(std::size_t index) {
    const std::vector<Pose>& poses = frames_.steps[index % frames_.steps.size()];
    for (std::size_t i = 0; i < bodies_.size(); ++i) Place(bodies_[i], poses[i]);
  }
  // The physics layer's part. Out of line, as BareBullet::Step, so that a profiler counts one step
  // of each.
  [[gnu::noinline]] void Step() { Physics::Step(kStep); }
  // Steps before the measured ones (the first builds every shape, the next bring the buffers to
  // their working size), not through Step: a profiler that counts Step sees the measured steps only,
  // as it sees the peer's, whose world is built in its constructor.
  void WarmUp(std::size_t& index, int steps) {
    for (int i = 0; i < steps; ++i) {
      MoveBodies(index++);
      Physics::Step(kStep);
    }
  }

 private:
  void AddPart(const Part& part) {
    GameObject* object = nullptr;
    if (part.body < 0) {
      object = GameObject::Create("Static");
      Place(object->transform(), part.world);
      object->transform()->localScale = part.scale;
    } else if (part.onBody) {
      object = bodies_[part.body]->gameObject();
    } else {
      Transform* body = bodies_[part.body];
      object = GameObject::Create("Part", body);
      // A body scaled to nothing on an axis (one shrinking away) leaves its children's scale on it.
      const Vector3& scale = frames_.bodies[part.body].scale;
      const Vector3 divisor{scale.x != 0 ? scale.x : 1, scale.y != 0 ? scale.y : 1, scale.z != 0 ? scale.z : 1};
      object->transform()->localPosition = part.local.position / divisor;
      object->transform()->localRotation = part.local.rotation;
      object->transform()->localScale = part.scale / divisor;
    }
    object->layer = part.layer;
    Collider* collider = nullptr;
    switch (part.kind) {
      case ShapeKind::Box: {
        auto* box = object->AddComponent<BoxCollider>();
        box->size = part.size;
        collider = box;
        break;
      }
      case ShapeKind::Sphere: {
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->radius = part.radius;
        collider = sphere;
        break;
      }
      case ShapeKind::Capsule: {
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->radius = part.radius;
        capsule->height = part.height;
        capsule->direction = part.direction;
        collider = capsule;
        break;
      }
      case ShapeKind::Mesh: {
        auto* mesh = object->AddComponent<MeshCollider>();
        mesh->vertices = part.vertices;
        mesh->triangles = part.triangles;
        collider = mesh;
        break;
      }
    }
    collider->center = part.center;
    collider->isTrigger = part.trigger;
    const bool listening = object->GetComponent<ContactListener>() != nullptr;
    if (!listening && part.hearsStay) object->AddComponent<StayListener>();
    if (!listening && !part.hearsStay && part.hearsContacts) object->AddComponent<ContactListener>();
  }

  const Frames& frames_;
  std::vector<Transform*> bodies_;
};

// ---- the replay through bare Bullet ----

inline btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btTransform Bt(const Pose& pose) {
  return btTransform(btQuaternion(pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w),
                     Bt(pose.position));
}

class BareBullet {
 public:
  // Kinds as the pair filter reads them off userIndex2; userIndex3 is the body's number plus one.
  static constexpr int kStatic = 0, kKinematic = 1, kDynamic = 2, kKindMask = 3, kTriggerBit = 4;

  explicit BareBullet(const Frames& frames) : frames_(frames) {
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.setForceUpdateAllAabbs(false);
    broadphase_.setVelocityPrediction(0.5f);
    world_.setGravity(btVector3(0, 0, 0));
    bodies_.resize(frames.bodies.size());
    for (const Part& part : frames.parts) shapes_.push_back(BuildShape(part));
    for (std::size_t i = 0; i < frames.bodies.size(); ++i) BuildBody(static_cast<int>(i));
    for (std::size_t i = 0; i < frames.parts.size(); ++i) {
      const Part& part = frames.parts[i];
      if (part.body < 0 || part.trigger) AddObject(static_cast<int>(i));
    }
    last_.assign(frames.bodies.size(), Pose{{1e9f, 1e9f, 1e9f}, IdentityRotation()});
  }

  ~BareBullet() {
    for (auto& body : bodies_) {
      if (body.rigid && body.rigid->getBroadphaseHandle() != nullptr) world_.removeRigidBody(body.rigid.get());
    }
    for (auto& object : objects_) world_.removeCollisionObject(object.object.get());
  }

  // Sets the step's poses, steps, and reads every contact point; returns the touching pairs.
  [[gnu::noinline]] int Step(std::size_t index) { return Advance(index); }
  // Steps before the measured ones, not through Step (as OurReplay::WarmUp).
  void WarmUp(std::size_t& index, int steps) {
    for (int i = 0; i < steps; ++i) Advance(index++);
  }

  btVector3 sink() const { return sink_; }

 private:
  int Advance(std::size_t index) {
    const std::vector<Pose>& poses = frames_.steps[index % frames_.steps.size()];
    for (std::size_t i = 0; i < bodies_.size(); ++i) Move(static_cast<int>(i), poses[i]);
    world_.stepSimulation(kStep, 0);
    int touching = 0;
    for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher_.getManifoldByIndexInternal(m);
      btScalar deepest = BT_LARGE_FLOAT;
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        const btManifoldPoint& point = manifold->getContactPoint(p);
        deepest = std::min(deepest, point.getDistance());
        sink_ += point.getPositionWorldOnA() + point.m_normalWorldOnB;
      }
      touching += deepest <= 0 ? 1 : 0;
    }
    return touching;
  }

  struct Filter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
      const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
      const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
      if (a->getUserIndex3() != 0 && a->getUserIndex3() == b->getUserIndex3()) return false;
      const int kindA = a->getUserIndex2() & kKindMask, kindB = b->getUserIndex2() & kKindMask;
      if (kindA == kStatic && kindB == kStatic) return false;
      if (((a->getUserIndex2() | b->getUserIndex2()) & kTriggerBit) != 0) return true;
      return kindA == kDynamic || kindB == kDynamic;
    }
  };
  struct BodyParts {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> rigid;
    btTransform offset = btTransform::getIdentity();  // the Bullet body's frame in its object's
    std::vector<int> triggers;                       // indices into objects_
  };
  struct Object {
    std::unique_ptr<btCollisionObject> object;
    btTransform local = btTransform::getIdentity();  // in its body's frame
  };
  struct Mesh {
    std::vector<float> vertices;
    std::vector<int> triangles;
    std::unique_ptr<btTriangleIndexVertexArray> array;
  };

  std::unique_ptr<btCollisionShape> BuildShape(const Part& part) {
    const Vector3& s = part.scale;
    switch (part.kind) {
      case ShapeKind::Box:
        return std::make_unique<btBoxShape>(Bt(glm::max(glm::abs(part.size * s) * 0.5f, Vector3(0.001f))));
      case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(part.radius * std::max({s.x, s.y, s.z}), 1e-4f));
      case ShapeKind::Capsule: {
        const int axis = part.direction;
        const float r = std::max(part.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]), 1e-4f);
        const float between = std::max(part.height * s[axis] - 2 * r, 0.0f);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, between);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, between);
        return std::make_unique<btCapsuleShape>(r, between);
      }
      case ShapeKind::Mesh: {
        auto& mesh = meshes_.emplace_back(std::make_unique<Mesh>());
        for (const Vector3& v : part.vertices) mesh->vertices.insert(mesh->vertices.end(), {v.x * s.x, v.y * s.y, v.z * s.z});
        mesh->triangles = part.triangles;
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->triangles.size() / 3), mesh->triangles.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(part.vertices.size()), mesh->vertices.data(), static_cast<int>(3 * sizeof(float)));
        return std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
      }
    }
    return nullptr;
  }

  // A part's pose in its body's object frame: its object's local pose, moved by its center.
  btTransform Local(const Part& part) const {
    const Pose& local = part.onBody ? Pose{} : part.local;
    const btTransform object = Bt(local);
    return object * btTransform(btQuaternion::getIdentity(), Bt(part.center * part.scale));
  }

  void BuildBody(int index) {
    const Body& recorded = frames_.bodies[index];
    BodyParts& parts = bodies_[index];
    std::vector<int> solid;
    for (std::size_t i = 0; i < frames_.parts.size(); ++i) {
      if (frames_.parts[i].body == index && !frames_.parts[i].trigger) solid.push_back(static_cast<int>(i));
    }
    if (solid.empty() && recorded.kinematic) return;  // only trigger volumes: nothing to put in the world
    btCollisionShape* shape = nullptr;
    parts.compound = std::make_unique<btCompoundShape>(false);
    if (solid.size() == 1) {
      shape = shapes_[solid[0]].get();
      parts.offset = Local(frames_.parts[solid[0]]);
    } else {
      for (int i : solid) parts.compound->addChildShape(Local(frames_.parts[i]), shapes_[i].get());
      shape = parts.compound.get();
    }
    const btTransform pose = Bt(frames_.steps.front()[index]) * parts.offset;
    parts.motion = std::make_unique<btDefaultMotionState>(pose);
    const float mass = recorded.kinematic ? 0 : recorded.mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    parts.rigid = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, parts.motion.get(), shape, inertia));
    btRigidBody* b = parts.rigid.get();
    b->setUserIndex2(recorded.kinematic ? kKinematic : kDynamic);
    b->setUserIndex3(index + 1);
    if (recorded.kinematic) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!recorded.kinematic && recorded.gravity) b->setGravity(btVector3(0, -9.81f, 0));
    const auto frozen = [&](int bit) { return (recorded.constraints & bit) != 0 ? 0.0f : 1.0f; };
    b->setLinearFactor(btVector3(frozen(FreezePositionX), frozen(FreezePositionY), frozen(FreezePositionZ)));
    b->setAngularFactor(btVector3(frozen(FreezeRotationX), frozen(FreezeRotationY), frozen(FreezeRotationZ)));
    b->forceActivationState(DISABLE_DEACTIVATION);
    world_.addRigidBody(b);
  }

  void AddObject(int partIndex) {
    const Part& part = frames_.parts[partIndex];
    Object& entry = objects_.emplace_back();
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject* object = entry.object.get();
    object->setCollisionShape(shapes_[partIndex].get());
    int flags = part.body >= 0 ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (part.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->setUserIndex2((part.body >= 0 ? kKinematic : kStatic) | (part.trigger ? kTriggerBit : 0));
    object->setUserIndex3(part.body + 1);
    object->forceActivationState(ISLAND_SLEEPING);  // posed by hand when it moves
    if (part.body >= 0) {
      entry.local = Local(part);
      object->setWorldTransform(Bt(frames_.steps.front()[part.body]) * entry.local);
      bodies_[part.body].triggers.push_back(static_cast<int>(objects_.size() - 1));
    } else {
      object->setWorldTransform(Bt(part.world) * Local(part));
    }
    world_.addCollisionObject(object);
  }

  // A body that moved is placed where the game put it (a teleport, as following a transform is);
  // one that stood still sleeps, so Bullet skips its bounds.
  void Move(int index, const Pose& pose) {
    Pose& last = last_[index];
    const bool moved = pose.position != last.position || pose.rotation != last.rotation;
    BodyParts& parts = bodies_[index];
    btRigidBody* b = parts.rigid.get();
    if (!moved) {
      if (b != nullptr && b->isStaticOrKinematicObject() && b->getActivationState() != ISLAND_SLEEPING) {
        b->forceActivationState(ISLAND_SLEEPING);
        b->setLinearVelocity(btVector3(0, 0, 0));
      }
      return;
    }
    last = pose;
    const btTransform at = Bt(pose);
    if (b != nullptr) {
      if (b->getActivationState() != DISABLE_DEACTIVATION) b->forceActivationState(DISABLE_DEACTIVATION);
      const btTransform placed = at * parts.offset;
      b->setWorldTransform(placed);
      b->setInterpolationWorldTransform(placed);
      parts.motion->setWorldTransform(placed);
    }
    for (int i : parts.triggers) {
      btCollisionObject* object = objects_[i].object.get();
      object->setWorldTransform(at * objects_[i].local);
      world_.updateSingleAabb(object);
    }
  }

  const Frames& frames_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  Filter filter_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;  // one per part, in part order
  std::vector<std::unique_ptr<Mesh>> meshes_;
  std::vector<BodyParts> bodies_;
  std::vector<Object> objects_;
  std::vector<Pose> last_;
  btVector3 sink_{0, 0, 0};
};

}  // namespace city_physics
