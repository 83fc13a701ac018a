#include "platform/engine/engine.h"

#include <array>
#include <cassert>

#include "platform/engine/application.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

namespace {
using ResetFunction = void (*)();
using ResetTable = std::array<ResetFunction, static_cast<std::size_t>(EngineSubsystem::Count)>;

// A function-local table: the registering files initialise in no particular order, and may do so
// before this file's own namespace-scope objects.
ResetTable& Resets() {
  static ResetTable resets{};
  return resets;
}
}  // namespace

bool Engine::AddReset(EngineSubsystem subsystem, void (*reset)()) {
  ResetFunction& slot = Resets()[static_cast<std::size_t>(subsystem)];
  assert((slot == nullptr || slot == reset) && "a subsystem has one reset");
  slot = reset;
  return true;
}

void Engine::Reset(std::unique_ptr<World>& world) { Reset(world, false); }

void Engine::Relaunch(std::unique_ptr<World>& world) { Reset(world, true); }

void Engine::Reset(std::unique_ptr<World>& world, bool relaunch) {
  std::vector<SceneManager::State::Entry> build;
  if (world && relaunch) build = world->scenes.build;
  world.reset();
  const ResetTable& resets = Resets();
  for (std::size_t i = 0; i < resets.size(); ++i) {
    const bool kept = relaunch && i == static_cast<std::size_t>(EngineSubsystem::Prefs);
    if (resets[i] != nullptr && !kept) resets[i]();
  }
  Application::Reset();
  Time::Reset();
  if (relaunch) EventTrace::SetClock(0, 0);
  else EventTrace::Reset();
  Debug::SetLogEnabled(true);
  world = std::make_unique<World>();
  world->scenes.build = std::move(build);
}
