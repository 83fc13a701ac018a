#include "platform/physics/physics.h"

#include <array>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/physics/physics_world.h"

namespace {

constexpr std::array<std::pair<std::string_view, int>, 7> kLayerNames{{
    {"Default", Layers::Default},
    {"TransparentFX", Layers::TransparentFX},
    {"Ignore Raycast", Layers::IgnoreRaycast},
    {"Water", Layers::Water},
    {"UI", Layers::UI},
    {"Enemy", Layers::Enemy},
    {"Player", Layers::Player},
}};

void FixedStep() { Physics::Step(Time::fixedDeltaTime); }

void ResetPhysics() {
  Physics::Shutdown();
  Physics::gravity = Physics::kDefaultGravity;
}

const bool kResetRegistered = Engine::AddReset(EngineSubsystem::Physics, &ResetPhysics);

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  for (const auto& [layerName, layer] : kLayerNames) {
    if (layerName == name) return layer;
  }
  return -1;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Debug::LogWarning("Layers::GetMask: there is no layer named '" + std::string(name) +
                        "'; the layers are Default, TransparentFX, Ignore Raycast, Water, UI, Enemy and Player");
      continue;
    }
    mask |= 1 << layer;
  }
  return mask;
}

Transform* RaycastHit::transform() const {
  if (rigidbody != nullptr) return rigidbody->transform();
  return collider != nullptr ? collider->transform() : nullptr;
}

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

void Physics::Step(float dt) { PhysicsWorld::Step(dt); }

void Physics::SyncTransforms() { PhysicsWorld::SyncTransforms(); }

void Physics::Initialize() {
  PhysicsWorld::Create();
  FrameLoop::AddSystem(FrameSystem::PhysicsStep, &FixedStep);
}

void Physics::Shutdown() { PhysicsWorld::Destroy(); }

bool Physics::initialized() { return PhysicsWorld::exists(); }
