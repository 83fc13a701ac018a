#include "platform/engine/application.h"

#include <nlohmann/json.hpp>

#include "platform/engine/frame_loop.h"
#include "platform/log/event_trace.h"

void Application::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  if (EventTrace::isOpen()) EventTrace::Emit("quit");
}

void Application::OpenURL(const std::string& address) {
  if (EventTrace::isOpen()) EventTrace::Emit("url", {{"address", address}});
}

void Application::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  FrameLoop::NotifyApplicationPause(paused);
}

void Application::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  FrameLoop::NotifyApplicationFocus(focused);
}

void Application::Reset() {
  isDebugBuild = false;
  quitRequested_ = false;
  paused_ = false;
  focused_ = true;
}
