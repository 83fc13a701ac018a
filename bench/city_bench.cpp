// The running city's frame, headless, as a player gets it: "Brakvold" with every pop-up closed and
// the time scale at 1, the player on the ground and a crowd of enemies chasing and striking, on the
// deterministic frame step. The player is made immune so that a large crowd does not end the run
// on the failure screen (a paused world would measure nothing). Each benchmark reports heap
// allocations per frame, the share of frames that ran with the world stopped (should be 0), and how
// many of the city's enemies moved in the measured frames (all but those held still or out of reach).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "app/bot.h"
#include "content/content.h"
#include "content/enemy_template.h"
#include "content/scene_paths.h"
#include "gameplay/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/tagged_objects.h"
#include "platform/log/debug.h"
#include "platform/navigation/nav_mesh_cache.h"
#include "populated_city.h"
#include "platform/engine/world.h"

namespace {
// The world each benchmark builds afresh (Engine::Reset).
std::unique_ptr<World> benchWorld;
using populated_city::kFrame;
using populated_city::Tick;

// Long enough for the traffic's release (a car a second) to end and every buffer to reach its
// working size: what follows is steady play.
constexpr int kWarmUpFrames = 1800;

// A fresh engine and store, then the populated city. The navigation mesh is kept between runs, as
// the game keeps it: the frame is measured, not the Recast build (which a profiler run would
// otherwise spend most of its time in).
void PopulateCity(int enemies) {
  Engine::Reset(benchWorld);
  NavMeshCache::directory = (std::filesystem::temp_directory_path() / "brakvold-city-bench").string();
  populated_city::Populate(enemies, kWarmUpFrames);
}

// Where every enemy stands: compared after the measured frames, it tells how many of them moved
// (an enemy left out of the crowd would stand still and cost little, flattering the frame).
struct EnemyPositions {
  std::vector<GameObject*> enemies;
  std::vector<Vector3> before;

  void Take() {
    enemies.clear();
    CollectTagged("Enemy", enemies);
    before.clear();
    for (const GameObject* enemy : enemies) before.push_back(enemy->transform()->position());
  }
  // Only the enemies still there: one killed meanwhile is not counted.
  int Moved() const {
    std::vector<GameObject*> now;
    CollectTagged("Enemy", now);
    int moved = 0;
    for (std::size_t i = 0; i < enemies.size(); ++i) {
      if (std::find(now.begin(), now.end(), enemies[i]) == now.end()) continue;
      moved += glm::distance(enemies[i]->transform()->position(), before[i]) > kMovedDistance ? 1 : 0;
    }
    return moved;
  }
  static constexpr float kMovedDistance = 0.01f;  // metres
};

void Finish(benchmark::State& state, long long allocationsBefore, long long stoppedFrames, const EnemyPositions& positions) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(AllocCounter::Count() - allocationsBefore) / frames;
  state.counters["enemies"] = static_cast<double>(positions.enemies.size());
  state.counters["enemies_moved"] = positions.Moved();
  state.counters["stopped_frames"] = static_cast<double>(stoppedFrames) / frames;
  Engine::Reset(benchWorld);
}

void BM_CityFrame(benchmark::State& state) {
  PopulateCity(static_cast<int>(state.range(0)));
  EnemyPositions positions;
  positions.Take();
  long long stopped = 0;
  const long long before = AllocCounter::Count();
  for (auto _ : state) {
    if (Time::timeScale() == 0) {  // the in-game pop-up comes now and then: closed, as a player would
      ++stopped;
      populated_city::CloseStoppingPopUps();
    }
    FrameLoop::Tick(kFrame);
  }
  Finish(state, before, stopped, positions);
}
BENCHMARK(BM_CityFrame)->ArgName("enemies")->Arg(0)->Arg(6)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Ten seconds of the bot's play before the count: the level's start and its first spawns.
void WarmUp(Bot& bot) {
  for (int i = 0; i < 600; ++i) {
    bot.Act(Time::unscaledTime);
    FrameLoop::Tick(kFrame);
    Input::EndFrame();
  }
}

// The same frame with the built-in bot playing: it closes pop-ups itself (a pop-up it reads for
// a moment before closing shows in stopped_frames), fights, kills, and the spawner refills.
void BM_CityFrameWithBot(benchmark::State& state) {
  PopulateCity(static_cast<int>(state.range(0)));
  Bot bot;
  WarmUp(bot);
  EnemyPositions positions;
  positions.Take();
  long long stopped = 0;
  const long long before = AllocCounter::Count();
  for (auto _ : state) {
    stopped += Time::timeScale() == 0 ? 1 : 0;
    bot.Act(Time::unscaledTime);
    FrameLoop::Tick(kFrame);
    Input::EndFrame();
  }
  Finish(state, before, stopped, positions);
}
// A fixed count of frames, two minutes of play: the bot fights in the city for some minutes and
// then leaves it for the next screens and modes, whose loading is not steady play.
constexpr int kBotFrames = 8000;
BENCHMARK(BM_CityFrameWithBot)->ArgName("enemies")->Arg(50)->Iterations(kBotFrames)->Unit(benchmark::kMicrosecond);

// The bot's own share of that frame: only its Act is timed, the frame runs untimed.
void BM_BotAct(benchmark::State& state) {
  PopulateCity(static_cast<int>(state.range(0)));
  Bot bot;
  WarmUp(bot);
  EnemyPositions positions;
  positions.Take();
  long long stopped = 0;
  const long long before = AllocCounter::Count();
  for (auto _ : state) {
    stopped += Time::timeScale() == 0 ? 1 : 0;
    const auto start = std::chrono::steady_clock::now();
    bot.Act(Time::unscaledTime);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    FrameLoop::Tick(kFrame);
    Input::EndFrame();
  }
  Finish(state, before, stopped, positions);
}
BENCHMARK(BM_BotAct)->ArgName("enemies")->Arg(50)->Iterations(kBotFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
