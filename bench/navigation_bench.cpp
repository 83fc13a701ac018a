// Navigation in a city-sized world: building the mesh of a 400 m city block grid, a path query
// across it, and a crowd of 50 agents chasing a moving target through the frame loop. Each reports
// heap allocations in steady state (the path query and the crowd frame should show 0).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kCity = 400;    // metres across
constexpr int kBlocks = 16;     // buildings per side, with roads between them

// The target the crowd chases: walks a circle around the city's centre.
class Walker final : public Component {
  COMPONENT(Walker)
 public:
  void Update() override {
    const float angle = static_cast<float>(Time::time) * 0.2f;
    transform()->SetPosition({30 * std::cos(angle), 0, 30 * std::sin(angle)});
  }
};

// An enemy's chase: a new destination every frame, as the melee AI does.
class Chaser final : public Component {
  COMPONENT(Chaser)
 public:
  Ref<Transform> target;
  NavMeshAgent* agent = nullptr;
  void Update() override {
    if (target) agent->SetDestination(target->position());
  }
};

void Box(const char* name, Vector3 center, Vector3 size) {
  GameObject* object = GameObject::Create(name);
  object->transform()->SetPosition(center);
  object->AddComponent<BoxCollider>()->size = size;
}

// A ground slab and a grid of buildings whose streets are 10 m wide.
void BuildCity() {
  Debug::SetQuiet(true);
  FrameLoop::Reset();
  NavMesh::Clear();
  Box("Ground", {0, -0.5f, 0}, {kCity, 1, kCity});
  const float pitch = kCity / kBlocks;
  for (int i = 0; i < kBlocks; ++i) {
    for (int j = 0; j < kBlocks; ++j) {
      if ((i == kBlocks / 2 || i == kBlocks / 2 - 1) && (j == kBlocks / 2 || j == kBlocks / 2 - 1)) continue;  // a plaza
      const float x = -kCity / 2 + pitch * (static_cast<float>(i) + 0.5f);
      const float z = -kCity / 2 + pitch * (static_cast<float>(j) + 0.5f);
      Box("Building", {x, 10, z}, {pitch - 10, 20, pitch - 10});
    }
  }
}

void BM_BuildCityMesh(benchmark::State& state) {
  BuildCity();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::Build(*SceneManager::GetActiveScene()));
  state.counters["built"] = NavMesh::IsBuilt() ? 1 : 0;
  FrameLoop::Reset();
  NavMesh::Clear();
}
BENCHMARK(BM_BuildCityMesh)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PathAcrossTheCity(benchmark::State& state) {
  BuildCity();
  NavMesh::Build(*SceneManager::GetActiveScene());
  NavMeshPath path;
  path.corners.reserve(256);
  const long long before = AllocCounter::Count();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::CalculatePath({-195, 0, -195}, {195, 0, 190}, path));
  state.counters["allocs_per_query"] = static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["complete"] = path.complete ? 1 : 0;
  FrameLoop::Reset();
  NavMesh::Clear();
}
BENCHMARK(BM_PathAcrossTheCity)->Unit(benchmark::kMicrosecond);

void BM_CrowdOf50Chasing(benchmark::State& state) {
  BuildCity();
  NavMesh::Build(*SceneManager::GetActiveScene());
  NavMesh::Initialize();
  GameObject* player = GameObject::Create("Player");
  player->AddComponent<Walker>();
  for (int i = 0; i < 50; ++i) {
    GameObject* enemy = GameObject::Create("Enemy");
    const float angle = static_cast<float>(i) * 0.125f;
    enemy->transform()->SetPosition({80 * std::cos(angle), 0, 80 * std::sin(angle)});
    auto* chaser = enemy->AddComponent<Chaser>();
    chaser->agent = enemy->AddComponent<NavMeshAgent>();
    chaser->agent->stoppingDistance = 1.5f;
    chaser->target = player->transform();
  }
  for (int i = 0; i < 600; ++i) FrameLoop::Tick(kFrame);  // buffers reach their working size
  const long long before = AllocCounter::Count();
  for (auto _ : state) FrameLoop::Tick(kFrame);
  state.counters["allocs_per_tick"] = static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
  FrameLoop::Reset();
  NavMesh::Clear();
}
BENCHMARK(BM_CrowdOf50Chasing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
