// The frame loop's cost follows the components that asked for a callback, not the components
// that exist: a scene of 10,000 components of which 100 update costs about what the 100 alone
// cost. Its peer is a plain loop of virtual Update calls over the same components, the least a
// frame can do. Each benchmark also reports the heap allocations per frame in steady state
// (should be 0).
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/engine/world.h"

namespace {
// The world each benchmark builds afresh (Engine::Reset).
std::unique_ptr<World> benchWorld;

constexpr float kFrame = 1.0f / 60.0f;

class Drifter final : public Component {
  COMPONENT(Drifter)
 public:
  void Update() override { transform()->localPosition.y += Time::deltaTime * 0.001f; }
};

class Idle final : public Component {
  COMPONENT(Idle)
};

// Sleeps between short steps, as a spawner or a pop-up timer does.
class Pulser final : public Component {
  COMPONENT(Pulser)
 public:
  float period = 0.1f;
  int beats = 0;
  Coroutine Beat() {
    for (;;) {
      co_await Wait{period};
      ++beats;
    }
  }
  Coroutine Sleep() { co_await Wait{1e6f}; }
};

void Populate(int total, int updating) {
  Debug::SetQuiet(true);
  Engine::Reset(benchWorld);
  for (int i = 0; i < total; ++i) {
    GameObject* object = GameObject::Create("Object");
    if (i % (total / updating) == 0) object->AddComponent<Drifter>();
    else object->AddComponent<Idle>();
  }
}

// Runs the timed loop and reports allocations per frame after a warm-up that lets every buffer
// reach its working size.
void RunFrames(benchmark::State& state) {
  for (int i = 0; i < 600; ++i) FrameLoop::Tick(kFrame);
  const long long before = AllocCounter::Count();
  for (auto _ : state) FrameLoop::Tick(kFrame);
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_tick"] = static_cast<double>(AllocCounter::Count() - before) / frames;
  state.counters["updating"] = static_cast<double>(FrameLoop::LiveCount(kUpdate));
  Engine::Reset(benchWorld);
}

void BM_Tick(benchmark::State& state) {
  const long long before = AllocCounter::Count();
  Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  state.counters["allocs_to_build"] = static_cast<double>(AllocCounter::Count() - before);  // the counter counts
  RunFrames(state);
}
BENCHMARK(BM_Tick)->ArgNames({"components", "updating"})->Args({100, 100})->Args({10000, 100});

// The peer: the same updating components, their Update called straight from a vector.
void BM_PlainVirtualLoop(benchmark::State& state) {
  Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  std::vector<Component*> updating;
  for (const auto& object : SceneManager::GetActiveScene()->objects()) {
    if (auto* drifter = object->GetComponent<Drifter>()) updating.push_back(drifter);
  }
  Time::deltaTime = kFrame;
  for (auto _ : state) {
    for (Component* c : updating) c->Update();
    benchmark::ClobberMemory();
  }
  state.counters["updating"] = static_cast<double>(updating.size());
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_PlainVirtualLoop)->ArgNames({"components", "updating"})->Args({100, 100})->Args({10000, 100});

// A thousand sequences asleep for a long time cost nothing per frame: they sit in a queue
// ordered by wake time; a hundred that wake every 0.1 s cost only their wake-ups.
void BM_TickWithSequences(benchmark::State& state) {
  Populate(10000, 100);
  for (int i = 0; i < 1000; ++i) {
    auto* sleeper = GameObject::Create("Sleeper")->AddComponent<Pulser>();
    sleeper->StartCoroutine(sleeper->Sleep());
  }
  for (int i = 0; i < state.range(0); ++i) {
    auto* pulser = GameObject::Create("Pulser")->AddComponent<Pulser>();
    pulser->period = 0.1f + 0.001f * static_cast<float>(i);
    pulser->StartCoroutine(pulser->Beat());
  }
  RunFrames(state);
}
BENCHMARK(BM_TickWithSequences)->ArgName("pulsing")->Arg(0)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
