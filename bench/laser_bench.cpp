// The laser's physics step while the fire control is held and the beam hits a wall: one ray cast,
// the gauge, the beam's turn and the player's. Reports heap allocations per step (should be 0)
// with the game's logger off, as it is outside debug mode.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "alloc_counter.h"
#include "gameplay/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/ui/image.h"
#include "platform/engine/world.h"

namespace {
// The world each benchmark builds afresh (Engine::Reset).
std::unique_ptr<World> benchWorld;

void* CountedAlloc(std::size_t size) {
  AllocCounter::Add();
  return std::malloc(size);
}
void CountedFree(void* p) { std::free(p); }

void BM_LaserStep(benchmark::State& state) {
  Debug::SetQuiet(true);
  Debug::SetLogEnabled(false);
  btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
  Engine::Reset(benchWorld);
  Physics::Initialize();
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition({0, 3, 30});
  wall->AddComponent<BoxCollider>()->size = {60, 30, 1};
  auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
  gm->MainPlayerCam = GameObject::Create("MainPlayerCam");
  gm->Player = GameObject::Create("Player");
  gm->FireBeamParticle = GameObject::Create("FireBeamParticle");
  gm->FireBeamCharge = GameObject::Create("FireBeamCharge")->AddComponent<Image>();
  gm->lineRenderer = GameObject::Create("Beam")->AddComponent<LineRenderer>();
  gm->lineRenderer->SetPositionCount(2);
  for (int i = 0; i < 5; ++i) Physics::Step(0.02f);
  gm->AttackFire(true);
  const long long before = AllocCounter::Count();
  for (auto _ : state) {
    gm->powers.powerSet.fireNow = true;
    gm->FireBeamCharge->SetFillAmount(1);  // never runs dry inside the measurement
    gm->FixedUpdate();
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(state.iterations());
  state.counters["hit"] = gm->powers.powerSet.Enemy ? 1 : 0;
  Engine::Reset(benchWorld);
  Debug::SetLogEnabled(true);
}
BENCHMARK(BM_LaserStep);

}  // namespace

BENCHMARK_MAIN();
