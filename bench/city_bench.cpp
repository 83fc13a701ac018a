// The populated city's frame, headless: "Brakvold" with the player on the ground and 50 enemies
// chasing and striking, on the deterministic frame step. Reports allocations per frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/engine/frame_loop.h"
#include "populated_city.h"

namespace {
using populated_city::kFrame;

void BM_CityFrameWithFiftyEnemies(benchmark::State& state) {
  populated_city::Populate();
  const long long before = AllocCounter::Count();
  long long frames = 0;
  for (auto _ : state) {
    FrameLoop::Tick(kFrame);
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(frames);
  FrameLoop::Reset();
}
BENCHMARK(BM_CityFrameWithFiftyEnemies)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
