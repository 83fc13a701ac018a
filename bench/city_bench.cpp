// The populated city's frame, headless: "Brakvold" with the player on the ground and 50 enemies
// chasing and striking, on the deterministic frame step. Reports allocations per frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "alloc_counter.h"
#include "content/content.h"
#include "content/enemy_template.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "player/player_controller.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 50;

void Tick(int frames) {
  for (int i = 0; i < frames; ++i) FrameLoop::Tick(kFrame);
}

// A returning player in the city: placed on the ground at once, with a crowd around.
void PopulateCity() {
  Debug::SetQuiet(true);
  PlayerPrefs::SetInt("GameLaunch", 1);
  PlayerPrefs::SetInt("PlayerRank", 7);  // no pop-up pauses the frame
  RegisterContent();
  SceneManager::LoadScene("Brakvold");
  Tick(3);
  for (int i = 0; i < kEnemies; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kEnemies;
    const float radius = 6.0f + static_cast<float>(i % 5);
    Instantiate(BuildEnemy, Vector3(radius * std::cos(angle), 0.1f, radius * std::sin(angle)), IdentityRotation());
  }
  Tick(120);  // the crowd closes in and starts to strike
}

void BM_CityFrameWithFiftyEnemies(benchmark::State& state) {
  PopulateCity();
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
