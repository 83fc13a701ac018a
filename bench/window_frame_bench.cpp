// A window frame of the populated city as the player sees it: "Brakvold" running with the player
// on the ground and 50 enemies, stepped, laid out, drawn at 1280x720 and painted with its HUD, then
// finished on the GPU (Mesa's software renderer under Xvfb), at each of the settings' quality
// levels, with the world running (pop-ups that stop it closed, the player immune). Reports the
// share of the frame spent drawing, the CPU time of all the software renderer's threads, the draw
// calls and triangles of a frame, the CPU time of the calling thread alone (the part no other thread
// can take), and the share of frames that ran with the world stopped (should
// be 0). Run it under a display:
// xvfb-run -a -s "-screen 0 1280x720x24" build-release/bench/window_frame_bench
// With BRAKVOLD_BENCH_SHOTS=DIR it also saves the first measured frame of each level as a PNG
// ("High.png"): the same frame every run but for the figures' clothes, which follow where each
// figure lies in memory, so two builds' pictures compare pixel by pixel once those are pinned.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/window/game_window.h"
#include "app/window/screenshots.h"
#include "look/scene_renderer.h"
#include "look/ui_painter.h"
#include "platform/engine/engine.h"
#include "platform/screen/screen_elements.h"
#include "platform/services/device.h"
#include "populated_city.h"
#include "platform/engine/world.h"

namespace {
// The world each benchmark builds afresh (Engine::Reset).
std::unique_ptr<World> benchWorld;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The CPU time of every thread of the process: the software renderer's work, which a busy machine
// stretches in wall time but not here.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The CPU time of this thread alone: the game, the painters and what the driver does on the
// caller's thread (vertex shading, clipping, binning), which the other threads cannot share.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_WindowFrameOfTheCityWithFiftyEnemies(benchmark::State& state) {
  Engine::Reset(benchWorld);
  GameWindow window;
  if (auto error = window.Open("window_frame_bench", 1280, 720)) {
    state.SkipWithError(error->c_str());
    return;
  }
  SceneRenderer renderer;
  if (auto error = renderer.Initialize()) {
    state.SkipWithError(error->c_str());
    return;
  }
  const UiPainter painter(window.font());
  ScreenElements screen;
  populated_city::Populate();
  // The level's fade-in screen clears as the player first sees it: let it, before the timing.
  for (int frame = 0; frame < 90; ++frame) {
    populated_city::Tick(1);
    screen.Collect(Vector2(window.width(), window.height()), Time::unscaledTime);
  }
  Device::SetQualityLevel(static_cast<int>(state.range(0)));
  // Of the first run at each level only: a later run starts where the earlier one left the store.
  static bool shotTakenAt[3] = {};
  const char* shots = std::getenv("BRAKVOLD_BENCH_SHOTS");
  bool& shotTaken = shotTakenAt[state.range(0)];
  shotTaken = shotTaken || shots == nullptr;
  double drawing = 0, total = 0;
  long long stopped = 0;
  RenderStats drawn;
  const double cpuAtStart = ProcessSeconds(), mainAtStart = ThreadSeconds();
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    window.PollEvents([](const SDL_Event&, bool) {});
    stopped += Time::timeScale() == 0 ? 1 : 0;
    populated_city::Tick(1);
    screen.Collect(Vector2(window.width(), window.height()), Time::unscaledTime);  // as the window does: fade-in screens clear
    const Clock::time_point draw = Clock::now();
    renderer.Draw(window.width(), window.height());
    drawn.drawCalls += renderer.stats().drawCalls;
    drawn.triangles += renderer.stats().triangles;
    drawn.shadowTriangles += renderer.stats().shadowTriangles;
    window.BeginImGuiFrame();
    painter.Paint(screen);
    window.EndImGuiFrame();
    glFinish();
    drawing += Since(draw);
    total += Since(start);
    if (!shotTaken) {  // the bench never swaps: the back buffer holds the frame
      shotTaken = true;
      Screenshots::Save(std::string(shots) + "/" + Device::qualityNames[static_cast<std::size_t>(state.range(0))] + ".png", window.width(), window.height());
    }
  }
  state.counters["cpu_ms_all_threads"] = 1000 * (ProcessSeconds() - cpuAtStart) / static_cast<double>(state.iterations());
  state.counters["main_thread_ms"] = 1000 * (ThreadSeconds() - mainAtStart) / static_cast<double>(state.iterations());
  state.counters["draw_share"] = total > 0 ? drawing / total : 0;
  const auto perFrame = [&state](double n) { return n / static_cast<double>(state.iterations()); };
  state.counters["stopped_frames"] = perFrame(static_cast<double>(stopped));
  state.counters["draw_calls"] = perFrame(drawn.drawCalls);
  state.counters["triangles"] = perFrame(static_cast<double>(drawn.triangles));
  state.counters["shadow_triangles"] = perFrame(static_cast<double>(drawn.shadowTriangles));
  Engine::Reset(benchWorld);
}
// The settings' quality levels: 2 High, 1 Medium, 0 Low.
BENCHMARK(BM_WindowFrameOfTheCityWithFiftyEnemies)->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3);
}  // namespace

BENCHMARK_MAIN();
