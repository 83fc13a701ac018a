/*
 * Keeps the quit, pause and focus flags in the current world and turns their changes into a trace
 * event or a frame-loop notification. Setting a flag to the value it already has does nothing, so
 * repeated calls notify once.
 */
#include "platform/engine/application.h"

#include <nlohmann/json.hpp>

#include "platform/engine/frame_loop.h"
#include "platform/engine/world.h"
#include "platform/log/event_trace.h"

Application::State& Application::S() { return World::Current().Part<State>(); }

bool Application::quitRequested() { return S().quitRequested; }

bool Application::isPaused() { return S().paused; }

bool Application::isFocused() { return S().focused; }

void Application::Quit() {
  State& s = S();
  if (s.quitRequested) return;
  s.quitRequested = true;
  if (EventTrace::isOpen()) EventTrace::Emit("quit");
}

void Application::OpenURL(const std::string& address) {
  if (EventTrace::isOpen()) EventTrace::Emit("url", {{"address", address}});
}

void Application::SetPaused(bool paused) {
  State& s = S();
  if (s.paused == paused) return;
  // Stored before notifying, so that a callback reading isPaused sees the new value.
  s.paused = paused;
  FrameLoop::NotifyApplicationPause(paused);
}

void Application::SetFocused(bool focused) {
  State& s = S();
  if (s.focused == focused) return;
  s.focused = focused;
  FrameLoop::NotifyApplicationFocus(focused);
}

void Application::Reset() { isDebugBuild = false; }
