#include "platform/engine/time.h"

#include "platform/log/event_trace.h"

void Time::SetTimeScale(float value) {
  timeScale_ = value < 0 ? 0 : value;
  EventTrace::Emit("timescale", {{"value", timeScale_}});
}

void Time::Reset() {
  time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
  deltaTime = unscaledDeltaTime = 0;
  fixedDeltaTime = 0.02f;
  frameCount = 0;
  timeScale_ = 1;
}
