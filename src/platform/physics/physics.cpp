/*
 * Forwards the public physics calls to PhysicsWorld and ties that world to the engine's frame loop
 * and reset.
 */
#include "platform/physics/physics.h"

#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/physics/physics_world.h"

namespace {

void FixedStep() { Physics::Step(Time::fixedDeltaTime); }

void ResetPhysics() {
  Physics::Shutdown();
  Physics::gravity = Physics::kDefaultGravity;
}

// Exists for its initializer, which registers the reset during static initialization.
const bool kResetRegistered = Engine::AddReset(EngineSubsystem::Physics, &ResetPhysics);

}  // namespace

Transform* RaycastHit::transform() const {
  if (rigidbody != nullptr) return rigidbody->transform();
  return collider != nullptr ? collider->transform() : nullptr;
}

// On a miss, hit keeps whatever the caller had in it.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  PhysicsWorld::RayResult result;
  if (!PhysicsWorld::Raycast(origin, direction, maxDistance, layerMask, result)) return false;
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
  return PhysicsWorld::OverlapSphere(center, radius, results, capacity, layerMask);
}

// A dt that is zero, negative or not finite does nothing, nor does a call made from a contact
// callback.
void Physics::Step(float dt) { PhysicsWorld::Step(dt); }

// Prepares a step with dt 0: poses are synced, while queued forces and sweeps wait for the next
// real step.
void Physics::SyncTransforms() { PhysicsWorld::SyncTransforms(); }

void Physics::Initialize() {
  PhysicsWorld::Create();
  FrameLoop::AddSystem(FrameSystem::PhysicsStep, &FixedStep);
}

// FixedStep stays installed; without a world its Step returns at once.
void Physics::Shutdown() { PhysicsWorld::Destroy(); }

bool Physics::initialized() { return PhysicsWorld::exists(); }
