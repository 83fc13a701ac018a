// The open world's frame, headless, with and without the city's traffic and standing population:
// "Brakvold" at time scale 1 with no pop-up up (the world moves), the player on the ground and 50
// enemies chasing and striking, after the same warm-up for every count, which has released every
// car. One run measures the city without traffic, with 20 cars and the population, with the
// population alone, and with 10, 20 and 40 cars alone (the cars' volumes must not make the physics
// step grow with the square of the count), then prints what traffic and population add; and the
// share benchmark measures that addition in one and the same world, switching them off and on.
// Reports allocations per frame and the share of frames that ran with the world stopped: the
// city's in-game pop-up comes every 150 s of play and is closed as a player would, at the frame it
// stopped the world (should be near 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "populated_city.h"
#include "content/content.h"
#include "content/enemy_template.h"
#include "gameplay/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "traffic/population_system.h"
#include "traffic/vehicle_spawner.h"
#include "platform/engine/world.h"

namespace {
// The world each benchmark builds afresh (Engine::Reset).
std::unique_ptr<World> benchWorld;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kEnemies = 50;
constexpr float kWarmUpSeconds = 50;  // longer than the release of the most cars measured

// Frames that ran with the world stopped, since the benchmark's world was made.
long long stoppedFrames = 0;

// One frame; a pop-up that stopped the world is closed first, as a player would.
void Frame() {
  if (Time::timeScale() == 0) {
    ++stoppedFrames;
    populated_city::CloseStoppingPopUps();
  }
  FrameLoop::Tick(kFrame);
}

void Tick(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

// A returning player in the city, placed on the ground at once, with a crowd around; the scene's
// spawner and population are set to the counts measured before they start.
void OpenWorld(int cars, bool population) {
  Engine::Reset(benchWorld);
  Debug::SetQuiet(true);
  PlayerPrefs::SetInt("GameLaunch", 1);
  PlayerPrefs::SetInt("PlayerRank", 7);  // every power: its pop-up is closed below
  PlayerPrefs::SetInt("RemoveAds", 1);   // no interstitial pauses the world after it
  RegisterContent();
  SceneManager::LoadScene("Brakvold");
  Tick(1);  // the scene is built at the end of this frame; its components start in the next
  SceneManager::GetActiveScene()->Service<VehicleSpawner>()->numberOfVehicles = cars;
  SceneManager::GetActiveScene()->Service<PopulationSystem>()->populationSize = population ? 10 : 0;
  Tick(2);
  GameManager* level = SceneManager::ActiveService<GameManager>();
  level->DisableAbilityPopUp();   // time scale 1: the world moves
  level->NotDamagePlayer = true;  // the crowd strikes, the player stays up
  for (int i = 0; i < kEnemies; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kEnemies;
    const float radius = 6.0f + static_cast<float>(i % 5);
    Instantiate(BuildEnemy, Vector3(radius * std::cos(angle), 0.1f, radius * std::sin(angle)), IdentityRotation());
  }
  // The same warm-up for every count, so the crowd is in the same state: every car released (one
  // a second) and some seconds on the roads, the crowd round the player and striking.
  Tick(static_cast<int>(kWarmUpSeconds / kFrame));
  stoppedFrames = 0;
}

void BM_OpenWorldFrame(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  OpenWorld(cars, state.range(1) != 0);
  const long long before = AllocCounter::Count();
  long long frames = 0;
  for (auto _ : state) {
    Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(AllocCounter::Count() - before) / static_cast<double>(frames);
  state.counters["stopped_frames"] = static_cast<double>(stoppedFrames) / static_cast<double>(frames);
  state.counters["cars"] = static_cast<double>(SceneManager::GetActiveScene()->Service<VehicleSpawner>()->activeVehicles.size());
  int characters = 0;
  for (const auto& character : SceneManager::GetActiveScene()->Service<PopulationSystem>()->population) characters += character ? 1 : 0;
  state.counters["characters"] = characters;
  state.counters["timescale"] = Time::timeScale();
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_OpenWorldFrame)
    ->ArgNames({"cars", "population"})
    ->Args({0, 0})
    ->Args({20, 1})
    ->Args({0, 1})
    ->Args({10, 0})
    ->Args({20, 0})
    ->Args({40, 0})
    ->Unit(benchmark::kMicrosecond);

// The share of traffic and population in one and the same world: after the warm-up, segments of
// frames alternate between the city with its cars and population and the city with them all
// switched off (the switch itself is not timed), so the crowd's drift weighs on both alike.
void BM_TrafficShareOfTheFrame(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr int kSegment = 30;  // frames
  OpenWorld(static_cast<int>(state.range(0)), state.range(1) != 0);
  std::vector<Ref<GameObject>> traffic(SceneManager::GetActiveScene()->Service<VehicleSpawner>()->activeVehicles);
  traffic.insert(traffic.end(), SceneManager::GetActiveScene()->Service<PopulationSystem>()->population.begin(), SceneManager::GetActiveScene()->Service<PopulationSystem>()->population.end());
  auto switchTo = [&traffic](bool on) {
    for (const Ref<GameObject>& object : traffic) {
      if (object) object->SetActive(on);
    }
    Tick(2);  // leaving and joining the physics world and the crowd settle outside the timing
  };
  Clock::duration with{}, without{};
  long long allocations = 0;
  long long frames = 0;
  long long stopped = 0;  // in the timed segments
  for (auto _ : state) {
    for (const bool on : {true, false}) {
      switchTo(on);
      const long long allocationsBefore = AllocCounter::Count();
      const long long stoppedBefore = stoppedFrames;
      const Clock::time_point start = Clock::now();
      Tick(kSegment);
      (on ? with : without) += Clock::now() - start;
      if (on) allocations += AllocCounter::Count() - allocationsBefore;
      stopped += stoppedFrames - stoppedBefore;
    }
    frames += kSegment;
  }
  const auto perFrame = [frames](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(frames);
  };
  state.counters["us_with"] = perFrame(with);
  state.counters["us_without"] = perFrame(without);
  state.counters["ratio"] = perFrame(with) / perFrame(without);
  state.counters["allocs_per_frame_with"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["stopped_frames"] = static_cast<double>(stopped) / static_cast<double>(2 * frames);
  Engine::Reset(benchWorld);
}
BENCHMARK(BM_TrafficShareOfTheFrame)
    ->ArgNames({"cars", "population"})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Args({0, 1})
    ->Args({10, 0})
    ->Args({40, 0})
    ->Unit(benchmark::kMillisecond);

// Prints as the console does, keeps each run's time per frame, and closes with what traffic and
// population add: the median of the repetitions when there are several (--benchmark_repetitions).
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) times_[run.run_name.function_name + "/" + run.run_name.args].push_back(run.GetAdjustedRealTime());
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double without = Median("BM_OpenWorldFrame/cars:0/population:0");
    const double with = Median("BM_OpenWorldFrame/cars:20/population:1");
    if (without <= 0 || with <= 0) return;
    std::printf("city without traffic: %.1f us per frame; with 20 cars and the population: %.1f us per frame; ratio %.3f\n",
                without, with, with / without);
  }

 private:
  double Median(const std::string& name) {
    std::vector<double>& times = times_[name];
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
  }
  std::map<std::string, std::vector<double>> times_;
};
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
