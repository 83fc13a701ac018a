// The ads dispatcher's cost per frame: with nothing queued it must cost one flag read, so a frame
// with the dispatcher costs about what a frame with one idle component costs.
#include <benchmark/benchmark.h>

#include "ads/thread_dispatcher.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/engine/world.h"

namespace {
// The world each benchmark builds afresh (Engine::Reset).
std::unique_ptr<World> benchWorld;

class Idle final : public Component {
  COMPONENT(Idle)
};

constexpr float kFrame = 1.0f / 60.0f;

void FreshEngine() {
  Debug::SetQuiet(true);
  Engine::Reset(benchWorld);
}

ThreadDispatcher* KeptDispatcher() {
  ThreadDispatcher::Initialize();
  return GameObject::Find("Thread Dispatcher")->GetComponent<ThreadDispatcher>();
}

// The end-of-frame callback alone, queue empty.
void BM_DispatcherEmptyQueue(benchmark::State& state) {
  FreshEngine();
  ThreadDispatcher* dispatcher = KeptDispatcher();
  for (auto _ : state) dispatcher->EndOfFrame();
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_DispatcherEmptyQueue);

// A whole frame with one idle component: the baseline.
void BM_FrameWithOneIdleComponent(benchmark::State& state) {
  FreshEngine();
  GameObject::Create("Idle")->AddComponent<Idle>();
  for (auto _ : state) FrameLoop::Tick(kFrame);
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_FrameWithOneIdleComponent);

// A whole frame with the dispatcher and nothing queued: should match the baseline.
void BM_FrameWithIdleDispatcher(benchmark::State& state) {
  FreshEngine();
  KeptDispatcher();
  for (auto _ : state) FrameLoop::Tick(kFrame);
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_FrameWithIdleDispatcher);

// One SDK callback: queued, then drained at the end of the frame.
void BM_EnqueueAndDrainOneAction(benchmark::State& state) {
  FreshEngine();
  ThreadDispatcher* dispatcher = KeptDispatcher();
  const ThreadDispatcher::Target queue = ThreadDispatcher::Current();
  int runs = 0;
  for (auto _ : state) {
    queue.Enqueue([&runs] { ++runs; });
    dispatcher->EndOfFrame();
  }
  benchmark::DoNotOptimize(runs);
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_EnqueueAndDrainOneAction);

}  // namespace

BENCHMARK_MAIN();
