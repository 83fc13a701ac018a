// The running city's frame, headless, as a player gets it: "Brakvold" with every pop-up closed and
// the time scale at 1, the player on the ground and a crowd of enemies chasing and striking, on the
// deterministic frame step. The player is made immune so that a large crowd does not end the run
// on the failure screen (a paused world would measure nothing). Each benchmark reports heap
// allocations per frame, the share of frames that ran with the world stopped (should be 0), how
// many enemies were about and how many of them moved (all but those held still or out of reach).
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
void FreshWorld() {
  Engine::Reset(benchWorld);
  NavMeshCache::directory = (std::filesystem::temp_directory_path() / "brakvold-city-bench").string();
}

void PopulateCity(int enemies) {
  FreshWorld();
  populated_city::Populate(enemies, kWarmUpFrames);
}

// The bot's city: it kills as it goes, so the enemies are the spawner's, which keeps that many
// about, rather than a ring placed once that the bot would thin out before the count begins.
void PopulateCityForBot(int enemies) {
  FreshWorld();
  populated_city::Populate(0, 0);
  populated_city::KeepAbout(enemies);
  Tick(kWarmUpFrames);
}

// Where the enemies stand, taken every second of the measured frames: an enemy there at the
// sample before that stands elsewhere now moved (one left out of the crowd, lost, stuck or out of
// reach stands still and costs little, flattering the frame). The bot kills and the spawner
// refills, so the crowd is counted second by second, not by who was there at the start; the
// counters are the means over those seconds. The lists are made with room at the start: sampling
// allocates nothing in the measured frames.
class EnemySamples {
 public:
  EnemySamples() {
    now_.reserve(kRoom);
    before_.reserve(kRoom);
    beforePositions_.reserve(kRoom);
  }
  void Frame(long long frame) {
    if (frame % kFramesApart == 0) Take();
  }
  void Take() {
    now_.clear();
    CollectTagged("Enemy", now_);
    if (taken_ > 0) Compare();
    before_.assign(now_.begin(), now_.end());
    beforePositions_.clear();
    for (const GameObject* enemy : now_) beforePositions_.push_back(enemy->transform()->position());
    ++taken_;
  }
  // Means over the seconds between samples (the last is taken at the end).
  double About() const { return stretches_ > 0 ? static_cast<double>(about_) / static_cast<double>(stretches_) : 0; }
  double Moved() const { return stretches_ > 0 ? static_cast<double>(moved_) / static_cast<double>(stretches_) : 0; }

 private:
  static constexpr long long kFramesApart = 60;  // a second of play
  static constexpr std::size_t kRoom = 4096;
  static constexpr float kMovedDistance = 0.01f;  // metres

  void Compare() {
    ++stretches_;
    about_ += static_cast<long long>(now_.size());
    for (std::size_t i = 0; i < before_.size(); ++i) {
      const GameObject* enemy = before_[i].get();  // none once it was destroyed
      if (enemy != nullptr && glm::distance(enemy->transform()->position(), beforePositions_[i]) > kMovedDistance) ++moved_;
    }
  }

  std::vector<GameObject*> now_;
  std::vector<Ref<GameObject>> before_;
  std::vector<Vector3> beforePositions_;
  long long taken_ = 0;
  long long stretches_ = 0;
  long long about_ = 0;
  long long moved_ = 0;
};

void Finish(benchmark::State& state, long long allocationsBefore, long long stoppedFrames, EnemySamples& samples) {
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(AllocCounter::Count() - allocationsBefore) / frames;
  samples.Take();
  state.counters["enemies"] = samples.About();
  state.counters["enemies_moved"] = samples.Moved();
  state.counters["stopped_frames"] = static_cast<double>(stoppedFrames) / frames;
  Engine::Reset(benchWorld);
}

void BM_CityFrame(benchmark::State& state) {
  PopulateCity(static_cast<int>(state.range(0)));
  EnemySamples samples;
  samples.Take();  // the first before the count: a first look may make what the later ones reuse
  long long stopped = 0;
  const long long before = AllocCounter::Count();
  long long frame = 0;
  for (auto _ : state) {
    samples.Frame(++frame);
    populated_city::KeepImmune();
    if (Time::timeScale() == 0) {  // the in-game pop-up comes now and then: closed, as a player would
      ++stopped;
      populated_city::CloseStoppingPopUps();
    }
    FrameLoop::Tick(kFrame);
  }
  Finish(state, before, stopped, samples);
}
BENCHMARK(BM_CityFrame)->ArgName("enemies")->Arg(0)->Arg(6)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Ten seconds of the bot's play before the count: the level's start and its first spawns.
void WarmUp(Bot& bot) {
  for (int i = 0; i < 600; ++i) {
    populated_city::KeepImmune();
    bot.Act(Time::unscaledTime);
    FrameLoop::Tick(kFrame);
    Input::EndFrame();
  }
}

// The same frame with the built-in bot playing: it closes pop-ups itself (a pop-up it reads for
// a moment before closing shows in stopped_frames), fights, kills, and the spawner refills.
void BM_CityFrameWithBot(benchmark::State& state) {
  PopulateCityForBot(static_cast<int>(state.range(0)));
  Bot bot;
  WarmUp(bot);
  EnemySamples samples;
  samples.Take();  // the first before the count: a first look may make what the later ones reuse
  long long stopped = 0;
  const long long before = AllocCounter::Count();
  long long frame = 0;
  for (auto _ : state) {
    samples.Frame(++frame);
    populated_city::KeepImmune();
    stopped += Time::timeScale() == 0 ? 1 : 0;
    bot.Act(Time::unscaledTime);
    FrameLoop::Tick(kFrame);
    Input::EndFrame();
  }
  Finish(state, before, stopped, samples);
}
// A fixed count of frames, two minutes of play: the bot fights in the city for some minutes and
// then leaves it for the next screens and modes, whose loading is not steady play.
constexpr int kBotFrames = 8000;
BENCHMARK(BM_CityFrameWithBot)->ArgName("enemies")->Arg(50)->Iterations(kBotFrames)->Unit(benchmark::kMicrosecond);

// The bot's own share of that frame: only its Act is timed, the frame runs untimed.
void BM_BotAct(benchmark::State& state) {
  PopulateCityForBot(static_cast<int>(state.range(0)));
  Bot bot;
  WarmUp(bot);
  EnemySamples samples;
  samples.Take();  // the first before the count: a first look may make what the later ones reuse
  long long stopped = 0;
  const long long before = AllocCounter::Count();
  long long frame = 0;
  for (auto _ : state) {
    samples.Frame(++frame);
    populated_city::KeepImmune();
    stopped += Time::timeScale() == 0 ? 1 : 0;
    const auto start = std::chrono::steady_clock::now();
    bot.Act(Time::unscaledTime);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    FrameLoop::Tick(kFrame);
    Input::EndFrame();
  }
  Finish(state, before, stopped, samples);
}
BENCHMARK(BM_BotAct)->ArgName("enemies")->Arg(50)->Iterations(kBotFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
