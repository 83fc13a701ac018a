// The physics layer's costs: one ray cast and one sphere overlap among 200 static boxes, one
// physics step holding 100 overlapping trigger pairs, a step of a street with 50 kinematic
// walkers, and a step of 200 particles casting their moves. Each reports the heap allocations per
// call in steady state, the engine's and Bullet's own (its aligned allocator is routed through the
// counter): all should be 0.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/engine/world.h"

namespace {
// The world each benchmark builds afresh (Engine::Reset).
std::unique_ptr<World> benchWorld;

constexpr float kStep = 0.02f;

void* CountedAlloc(std::size_t size) {
  AllocCounter::Add();
  return std::malloc(size);
}
void CountedFree(void* p) { std::free(p); }

// A fresh engine and physics world whose Bullet allocations are counted too.
void FreshWorld() {
  Debug::SetQuiet(true);
  btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
  Engine::Reset(benchWorld);
  Physics::gravity = {0, -9.81f, 0};
  Physics::Initialize();
}

void Teardown() {
  Engine::Reset(benchWorld);
}

// Counts what the stay callbacks cost to deliver, as a game component would.
class StayCounter final : public Component {
  COMPONENT(StayCounter)
 public:
  long stays = 0;
  void OnTriggerStay(Collider*) override { ++stays; }
};

GameObject* StaticBox(Vector3 position, Vector3 size, bool trigger = false) {
  GameObject* object = GameObject::Create("Box");
  object->transform()->SetPosition(position);
  auto* box = object->AddComponent<BoxCollider>();
  box->size = size;
  box->isTrigger = trigger;
  return object;
}

void ReportAllocations(benchmark::State& state, long long before) {
  state.counters["allocs_per_call"] =
      static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
}

// A 20 x 10 grid of boxes on a plane; the ray crosses the grid and stops at the far side's wall.
void BM_Raycast(benchmark::State& state) {
  FreshWorld();
  StaticBox({0, -0.5f, 0}, {400, 1, 400});
  for (int i = 0; i < 200; ++i) {
    StaticBox({static_cast<float>(i % 20) * 6 - 57, 1, static_cast<float>(i / 20) * 6 - 27}, {2, 2, 2});
  }
  for (int i = 0; i < 5; ++i) Physics::Step(kStep);
  RaycastHit hit;
  bool struck = Physics::Raycast({-70, 1, 3}, {1, 0, 0.02f}, hit, 200);
  const long long before = AllocCounter::Count();
  for (auto _ : state) {
    struck = Physics::Raycast({-70, 1, 3}, {1, 0, 0.02f}, hit, 200);
    benchmark::DoNotOptimize(struck);
  }
  ReportAllocations(state, before);
  state.counters["hit"] = struck ? 1 : 0;
  Teardown();
}
BENCHMARK(BM_Raycast);

// The detection sphere's kind of question: what is within 6 m, among the same 200 boxes.
void BM_OverlapSphere(benchmark::State& state) {
  FreshWorld();
  for (int i = 0; i < 200; ++i) {
    StaticBox({static_cast<float>(i % 20) * 6 - 57, 1, static_cast<float>(i / 20) * 6 - 27}, {2, 2, 2});
  }
  Collider* found[32];
  int count = Physics::OverlapSphere({0, 1, 0}, 6, found, 32);
  const long long before = AllocCounter::Count();
  for (auto _ : state) {
    count = Physics::OverlapSphere({0, 1, 0}, 6, found, 32);
    benchmark::DoNotOptimize(count);
  }
  ReportAllocations(state, before);
  state.counters["found"] = count;
  Teardown();
}
BENCHMARK(BM_OverlapSphere);

// 100 static trigger volumes, each holding a kinematic visitor: 100 stays per step, both sides told.
void BM_TriggerStep(benchmark::State& state) {
  FreshWorld();
  StayCounter* counter = nullptr;
  for (int i = 0; i < 100; ++i) {
    const Vector3 at{static_cast<float>(i % 10) * 5, 0, static_cast<float>(i / 10) * 5};
    GameObject* volume = StaticBox(at, {2, 2, 2}, true);
    counter = volume->AddComponent<StayCounter>();
    GameObject* visitor = GameObject::Create("Visitor");
    visitor->transform()->SetPosition(at + Vector3(0.3f, 0, 0));
    visitor->AddComponent<SphereCollider>();
    visitor->AddComponent<Rigidbody>()->SetKinematic(true);
    visitor->AddComponent<StayCounter>();
  }
  for (int i = 0; i < 5; ++i) Physics::Step(kStep);
  const long before = counter->stays;
  const long long allocsBefore = AllocCounter::Count();
  for (auto _ : state) Physics::Step(kStep);
  ReportAllocations(state, allocsBefore);
  state.counters["stays_per_volume_per_step"] =
      static_cast<double>(counter->stays - before) / static_cast<double>(state.iterations());
  Teardown();
}
BENCHMARK(BM_TriggerStep);

// A street in play: 50 kinematic capsules walking by their transforms on static ground, a dynamic
// body resting on it, and a kinematic player's trigger sphere meeting some of them.
void BM_StreetStep(benchmark::State& state) {
  FreshWorld();
  StaticBox({0, -0.5f, 0}, {200, 1, 200});
  std::vector<Transform*> walkers;
  for (int i = 0; i < 50; ++i) {
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->transform()->SetPosition({static_cast<float>(i % 10) * 3, 0, static_cast<float>(i / 10) * 3});
    enemy->AddComponent<CapsuleCollider>()->center = {0, 1, 0};
    enemy->AddComponent<Rigidbody>()->SetKinematic(true);
    walkers.push_back(enemy->transform());
  }
  GameObject* crate = StaticBox({5, 0.5f, -5}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  GameObject* player = GameObject::Create("Player");
  player->transform()->SetPosition({6, 0, 6});
  auto* detection = player->AddComponent<SphereCollider>();
  detection->isTrigger = true;
  detection->radius = 5;
  player->AddComponent<Rigidbody>()->SetKinematic(true);
  player->AddComponent<StayCounter>();
  float phase = 0;
  auto walk = [&] {
    phase += kStep;
    const float sway = 0.5f * std::sin(phase);
    for (std::size_t i = 0; i < walkers.size(); ++i)
      walkers[i]->localPosition.x = static_cast<float>(i % 10) * 3 + sway;
    Physics::Step(kStep);
  };
  for (int i = 0; i < 400; ++i) walk();  // a whole sway: every buffer has met its largest load
  const long long before = AllocCounter::Count();
  for (auto _ : state) walk();
  ReportAllocations(state, before);
  Teardown();
}
BENCHMARK(BM_StreetStep);

// A rocket's spray: 200 live particles, each casting its move against a wall and the ground.
void BM_ParticleStep(benchmark::State& state) {
  FreshWorld();
  StaticBox({0, -0.5f, 0}, {200, 1, 200});
  StaticBox({0, 5, 60}, {100, 10, 1});
  GameObject* emitter = GameObject::Create("Rocket");
  emitter->transform()->SetPosition({0, 2, 0});
  auto* particles = emitter->AddComponent<ParticleSystem>();
  particles->maxParticles = 200;
  particles->emissionRate = 2000;
  particles->startLifetime = 0.5f;
  particles->Play();
  for (int i = 0; i < 100; ++i) FrameLoop::Tick(kStep);
  const long long before = AllocCounter::Count();
  for (auto _ : state) FrameLoop::Tick(kStep);  // one fixed step: the particles' pass and the world's
  ReportAllocations(state, before);
  state.counters["particles"] = particles->particleCount();
  Teardown();
}
BENCHMARK(BM_ParticleStep);

}  // namespace

BENCHMARK_MAIN();
