/*
 * Stores a start time and two durations per button and works out the phase on request, so nothing
 * has to tick.
 */
#include "gameplay/power_timers.h"

#include <algorithm>

void PowerTimers::Start(const std::string& button, double now, float runSeconds, float restSeconds) {
  timings_[button] = {now, std::max(runSeconds, 0.0f), std::max(restSeconds, 0.0f)};
}

PowerPhase PowerTimers::PhaseOf(const std::string& button, double now) const {
  const auto it = timings_.find(button);
  if (it == timings_.end()) return {};
  const Timing& t = it->second;
  const float since = static_cast<float>(now - t.startedAt);
  if (since < 0) return {};  // a clock that went back (a new run) shows the button ready
  // Started at 10 with run 5 and rest 20: at 12 it is Running, share 0.6, 3 s left; at 20
  // Recharging, share 0.25, 15 s left. A zero duration fails its test before the division.
  if (since < t.run) return {PowerPhase::Kind::Running, 1 - since / t.run, t.run - since};
  if (since < t.run + t.rest) return {PowerPhase::Kind::Recharging, (since - t.run) / t.rest, t.run + t.rest - since};
  return {};
}
