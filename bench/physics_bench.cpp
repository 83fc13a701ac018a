// The physics layer's costs: one ray cast and one sphere overlap among 200 static boxes, one
// physics step holding 100 overlapping trigger pairs, a step of a street with 50 kinematic
// walkers, a step of 200 particles casting their moves, and the populated city's recorded physics
// steps replayed through our whole step beside bare Bullet doing the same work (its peer). Each
// reports the heap allocations per call in steady state, the engine's and Bullet's own (its aligned
// allocator is routed through the counter): all should be 0.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "alloc_counter.h"
#include "city_physics_frames.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh_cache.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/engine/world.h"
#include "populated_city.h"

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
  Physics::SetGravity({0, -9.81f, 0});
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

// Five seconds of the populated city's physics steps, after the warm-up that ends the traffic's
// release; recorded once per crowd size.
constexpr int kRecordedSteps = 250;
constexpr int kCityWarmUpFrames = 1800;

const city_physics::Frames& CityFrames(int enemies) {
  static std::map<int, city_physics::Frames> recorded;
  auto found = recorded.find(enemies);
  if (found != recorded.end()) return found->second;
  Engine::Reset(benchWorld);
  NavMeshCache::directory = (std::filesystem::temp_directory_path() / "brakvold-city-bench").string();
  populated_city::Populate(enemies, kCityWarmUpFrames);
  city_physics::Frames frames = city_physics::Record(kRecordedSteps, [] { populated_city::Tick(1); });
  SceneManager::ActiveService<GameManager>()->NotDamagePlayer = false;
  return recorded.emplace(enemies, std::move(frames)).first->second;
}

void ReportCity(benchmark::State& state, const city_physics::Frames& frames, long long allocationsBefore) {
  ReportAllocations(state, allocationsBefore);
  state.counters["colliders"] = static_cast<double>(frames.parts.size());
  state.counters["bodies"] = static_cast<double>(frames.bodies.size());
}

// The city's steps through our whole physics step: pose sync, Bullet's step, write-back, the pairs
// and the delivery of every enter, stay and exit to the objects' components.
void BM_CityPhysicsStep(benchmark::State& state) {
  const city_physics::Frames& frames = CityFrames(static_cast<int>(state.range(0)));
  btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
  city_physics::OurReplay replay(frames, benchWorld);
  std::size_t step = 0;
  replay.WarmUp(step, 2 * kRecordedSteps);  // every buffer at its working size
  const long long before = AllocCounter::Count();
  for (auto _ : state) {
    replay.MoveBodies(step++);  // the game's moves, not timed: the peer's step sets its poses itself
    const auto start = std::chrono::steady_clock::now();
    replay.Step();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  ReportCity(state, frames, before);
  Teardown();
}
BENCHMARK(BM_CityPhysicsStep)->ArgName("enemies")->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Its peer: the same steps through bare Bullet, reading every contact point of every manifold.
void BM_CityPhysicsStepBareBullet(benchmark::State& state) {
  const city_physics::Frames& frames = CityFrames(static_cast<int>(state.range(0)));
  Engine::Reset(benchWorld);
  btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
  city_physics::BareBullet bare(frames);
  std::size_t step = 0;
  long touching = 0;
  bare.WarmUp(step, 2 * kRecordedSteps);
  const long long before = AllocCounter::Count();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    touching += bare.Step(step++);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  benchmark::DoNotOptimize(bare.sink());
  ReportCity(state, frames, before);
  state.counters["touching_pairs"] = static_cast<double>(touching) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CityPhysicsStepBareBullet)->ArgName("enemies")->Arg(50)->Arg(200)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
