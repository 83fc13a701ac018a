#include "platform/services/event_analytics.h"

#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/services/analytics_log.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_worker.h"

// The world's SDK (a part of it, world.h).
struct EventAnalytics::State {
  bool collectionEnabled = false;
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  ServiceWorker worker;  // last: stopped first, before what its tasks were given goes
};

EventAnalytics::State& EventAnalytics::S() { return World::Current().Part<State>(); }

void EventAnalytics::SetAnalyticsCollectionEnabled(bool enabled) { S().collectionEnabled = enabled; }
bool EventAnalytics::collectionEnabled() { return S().collectionEnabled; }
void EventAnalytics::SetDependencyStatus(DependencyStatus status) { S().dependencyStatus = status; }

// The check answers at the services' next clock step, on the worker: a run repeats exactly, where a
// thread of its own would answer before or after the frame's drain as the machine pleased.
void EventAnalytics::CheckAndFixDependencies(DependencyCallback completed) {
  State& s = S();
  const DependencyStatus status = s.dependencyStatus;
  s.worker.Schedule(ServiceClock::Now(), [status, completed = std::move(completed)] {
    if (completed) completed(status);
  });
}

void EventAnalytics::JoinWorker() { S().worker.RunDue(ServiceClock::Now()); }

void EventAnalytics::LogEvent(const std::string& name, const std::vector<EventParameter>& params) {
  if (!S().collectionEnabled) return;  // the SDK drops events while collection is off
  if (!AnalyticsLog::Recording()) return;
  Json object = Json::object();
  for (const auto& p : params) {
    std::visit([&](const auto& value) { object[p.name] = value; }, p.value);
  }
  AnalyticsLog::Write(kSdk, name, std::move(object));
}
