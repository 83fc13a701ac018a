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

const bool kResetRegistered = Engine::AddReset(EngineSubsystem::Physics, &ResetPhysics);

}  // namespace

Transform* RaycastHit::transform() const {
  if (rigidbody != nullptr) return rigidbody->transform();
  return collider != nullptr ? collider->transform() : nullptr;
}

PhysicsWorld& Physics::world() {
  // Made on first use and never freed: components destroyed at the process's exit still leave it.
  static PhysicsWorld* const engineWorld = [] {
    FrameLoop::AddSystem(FrameSystem::PhysicsStep, &FixedStep);
    return new PhysicsWorld();
  }();
  return *engineWorld;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
  PhysicsWorld::RayResult result;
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
