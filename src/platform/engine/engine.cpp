/*
 * Rebuilds the world held in the caller's pointer: both public entries meet in one private
 * routine, whose flag decides what is carried over from the old world to the new.
 */
#include "platform/engine/engine.h"

#include "platform/engine/application.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

void Engine::Reset(std::unique_ptr<World>& world) { Reset(world, false); }

void Engine::Relaunch(std::unique_ptr<World>& world) { Reset(world, true); }

void Engine::Reset(std::unique_ptr<World>& world, bool relaunch) {
  std::vector<SceneManager::State::Entry> build;
  World::LastingParts lasting;
  if (world && relaunch) {
    // Taken out before the reset below frees the world; otherwise both stay empty.
    build = world->scenes.build;
    lasting = world->TakeLastingParts();
  }
  world.reset();
  Application::Reset();
  Time::Reset();
  if (relaunch) EventTrace::SetClock(0, 0);
  else EventTrace::Reset();
  Debug::SetLogEnabled(true);
  world = std::make_unique<World>();
  world->scenes.build = std::move(build);
  world->Adopt(std::move(lasting));
}
