/*
 * Forwards the static physics calls to the PhysicsWorld of the engine's current world and keeps no
 * simulation state here. The first call to reach world() also hooks FixedStep into the frame loop,
 * which then comes back through Step.
 */
#include "platform/physics/physics.h"

#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/physics/physics_world.h"

namespace {
void FixedStep() { Physics::Step(Time::fixedDeltaTime); }
}  // namespace

Transform* RaycastHit::transform() const {
  // The body wins: a hit on a child object's collider yields the transform of the body's object,
  // not the child's.
  if (rigidbody != nullptr) return rigidbody->transform();
  return collider != nullptr ? collider->transform() : nullptr;
}

PhysicsWorld& Physics::world() {
  // A part of the engine's current world, made on first use and destroyed with it (after its
  // scenes, whose colliders and bodies leave it as they go). The step is installed once.
  static const bool stepInstalled = (FrameLoop::AddSystem(FrameSystem::PhysicsStep, &FixedStep), true);
  (void)stepInstalled;
  // Looked up at each call, not cached, since the part dies with its world.
  return World::Current().Part<PhysicsWorld>();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  PhysicsWorld::RayResult result;
  // A miss leaves hit as the caller passed it, so its fields mean something only after true.
  if (!world().Raycast(origin, direction, maxDistance, layerMask, result)) return false;
  hit.point = result.point;
  hit.normal = result.normal;
  hit.distance = result.distance;
  hit.collider = result.collider;
  hit.rigidbody = result.body;
  return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
  RaycastHit ignored;
  return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

int Physics::OverlapSphere(Vector3 center, float radius, Collider** results, int capacity, int layerMask) {
  return world().OverlapSphere(center, radius, results, capacity, layerMask);
}

void Physics::Step(float dt) { world().Step(dt); }

void Physics::SyncTransforms() { world().SyncTransforms(); }

void Physics::Initialize() { world().Create(); }

void Physics::Shutdown() { world().Destroy(); }

bool Physics::initialized() { return world().exists(); }

Vector3 Physics::gravity() { return world().gravity; }

// Only stored here: ApplyMotion hands it to each dynamic body that uses gravity, as Bullet's own
// world gravity stays zero.
void Physics::SetGravity(Vector3 gravity) { world().gravity = gravity; }
