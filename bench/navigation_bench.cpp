// Navigation in a city-sized world: building the mesh of a 400 m city block grid, a path query
// across it, and a crowd of 50 agents chasing a moving target through the frame loop. Each reports
// heap allocations in steady state (the path query and the crowd frame should show 0). The path
// query and the crowd each have a peer in this program: Detour called directly on the same mesh,
// with the same search pool, agent settings and avoidance.
#include <DetourCommon.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_world.h"
#include "platform/physics/box_collider.h"
#include "platform/engine/world.h"

namespace {
// The world each benchmark builds afresh (Engine::Reset).
std::unique_ptr<World> benchWorld;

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
  Engine::Reset(benchWorld);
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
  Engine::Reset(benchWorld);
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
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_PathAcrossTheCity)->Unit(benchmark::kMicrosecond);

int PolygonCount(const dtNavMesh& mesh) {
  int polygons = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile != nullptr && tile->header != nullptr) polygons += tile->header->polyCount;
  }
  return polygons;
}

// The peer: the same four Detour calls on the same mesh, with the pool the wrapper sizes.
void BM_DetourPathAcrossTheCity(benchmark::State& state) {
  BuildCity();
  NavMesh::Build(*SceneManager::GetActiveScene());
  const dtNavMesh* mesh = NavWorld::Current().mesh.get();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh, std::clamp(PolygonCount(*mesh), 2048, 65535));
  dtQueryFilter filter;
  filter.setIncludeFlags(NavWorld::kWalkFlag);
  static dtPolyRef polygons[512];
  static float corners[512 * 3];
  const float from[3] = {-195, 0, -195}, to[3] = {195, 0, 190};
  int count = 0, cornerCount = 0;
  dtStatus found = 0;
  for (auto _ : state) {
    dtPolyRef start = 0, end = 0;
    float startAt[3], endAt[3];
    query->findNearestPoly(from, NavWorld::kSearchExtents, &filter, &start, startAt);
    query->findNearestPoly(to, NavWorld::kSearchExtents, &filter, &end, endAt);
    found = query->findPath(start, end, startAt, endAt, &filter, polygons, &count, 512);
    query->findStraightPath(startAt, endAt, polygons, count, corners, nullptr, nullptr, &cornerCount, 512);
    benchmark::DoNotOptimize(cornerCount);
  }
  state.counters["corners"] = cornerCount;
  state.counters["complete"] = dtStatusDetail(found, DT_PARTIAL_RESULT) ? 0 : 1;
  dtFreeNavMeshQuery(query);
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_DetourPathAcrossTheCity)->Unit(benchmark::kMicrosecond);

// The city's boxes leave the physics world once the mesh is built: the crowd's frame, not a
// physics step over 250 buildings, is what is compared with its peer (physics_bench has its own).
void SwitchOffColliders() {
  for (const auto& object : SceneManager::GetActiveScene()->objects()) {
    if (auto* box = object->GetComponent<BoxCollider>()) box->SetEnabled(false);
  }
}

void BM_CrowdOf50Chasing(benchmark::State& state) {
  BuildCity();
  NavMesh::Build(*SceneManager::GetActiveScene());
  SwitchOffColliders();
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
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_CrowdOf50Chasing)->Unit(benchmark::kMicrosecond);

// The peer: Detour's own crowd on the same mesh, with the agents' settings, avoidance and step
// rate the wrapper gives them, fed the moving target the way a direct caller would (its polygon
// found once per frame, the corridor's end moved while it stays in one polygon).
void BM_DetourCrowdOf50Chasing(benchmark::State& state) {
  BuildCity();
  NavMesh::Build(*SceneManager::GetActiveScene());
  dtNavMesh* mesh = NavWorld::Current().mesh.get();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  query->init(mesh, 2048);
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(NavWorld::kFirstCrowdCapacity, NavWorld::kMaxAgentRadius, mesh);
  crowd->setObstacleAvoidanceParams(0, NavWorld::Current().crowd->getObstacleAvoidanceParams(0));
  dtQueryFilter filter;
  filter.setIncludeFlags(NavWorld::kWalkFlag);
  dtCrowdAgentParams params{};
  params.radius = 0.5f;  // a NavMeshAgent's defaults
  params.height = 2;
  params.maxAcceleration = 8;
  params.maxSpeed = 3.5f;
  params.collisionQueryRange = params.radius * 6.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  for (int i = 0; i < 50; ++i) {
    const float angle = static_cast<float>(i) * 0.125f;
    const float at[3] = {80 * std::cos(angle), 0, 80 * std::sin(angle)};
    float onMesh[3];
    dtPolyRef polygon = 0;
    query->findNearestPoly(at, NavWorld::kSearchExtents, &filter, &polygon, onMesh);
    crowd->addAgent(onMesh, &params);
  }
  double time = 0;
  long long frames = 0;
  auto frame = [&] {
    time += kFrame;
    const float angle = static_cast<float>(time) * 0.2f;
    const float target[3] = {30 * std::cos(angle), 0, 30 * std::sin(angle)};
    float onMesh[3];
    dtPolyRef polygon = 0;
    query->findNearestPoly(target, NavWorld::kSearchExtents, &filter, &polygon, onMesh);
    for (int i = 0; i < crowd->getAgentCount(); ++i) {
      dtCrowdAgent* agent = crowd->getEditableAgent(i);
      if (!agent->active) continue;
      if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->targetRef == polygon &&
          agent->corridor.moveTargetPosition(onMesh, query, &filter)) {
        dtVcopy(agent->targetPos, agent->corridor.getTarget());
      } else {
        crowd->requestMoveTarget(i, polygon, onMesh);
      }
    }
    // At the wrapper's rate: a crowd step every second 60 Hz frame.
    if (++frames % 2 == 0) crowd->update(2 * kFrame, nullptr);
  };
  for (int i = 0; i < 600; ++i) frame();
  const long long before = AllocCounter::Count();
  for (auto _ : state) frame();
  state.counters["allocs_per_tick"] = static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
  dtFreeCrowd(crowd);
  dtFreeNavMeshQuery(query);
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_DetourCrowdOf50Chasing)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
