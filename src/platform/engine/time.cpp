#include "platform/engine/time.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log/debug.h"
#include "platform/log/event_trace.h"

void Time::SetTimeScale(float value) {
  if (std::isnan(value)) {  // it would turn the scaled clock into NaN for the rest of the run
    Debug::LogWarning("Time scale of NaN refused; it stays at " + std::to_string(timeScale_));
    return;
  }
  timeScale_ = value < 0 ? 0 : value;
  if (EventTrace::isOpen()) EventTrace::Emit("timescale", {{"value", timeScale_}});
}

void Time::Reset() {
  time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
  deltaTime = unscaledDeltaTime = 0;
  fixedDeltaTime = 0.02f;
  frameCount = 0;
  timeScale_ = 1;
}
