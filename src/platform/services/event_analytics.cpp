#include "platform/services/event_analytics.h"

#include <nlohmann/json.hpp>

#include "platform/services/analytics_log.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_worker.h"

namespace {
ServiceWorker& Worker() {
  static ServiceWorker worker;
  return worker;
}
}  // namespace

// The check answers at the services' next clock step, on the worker: a run repeats exactly, where a
// thread of its own would answer before or after the frame's drain as the machine pleased.
void EventAnalytics::CheckAndFixDependencies(DependencyCallback completed) {
  const DependencyStatus status = dependencyStatus;
  Worker().Schedule(ServiceClock::Now(), [status, completed = std::move(completed)] {
    if (completed) completed(status);
  });
}

void EventAnalytics::JoinWorker() { Worker().RunDue(ServiceClock::Now()); }

void EventAnalytics::LogEvent(const std::string& name, const std::vector<EventParameter>& params) {
  if (!collectionEnabled_) return;  // the SDK drops events while collection is off
  if (!AnalyticsLog::Recording()) return;
  Json object = Json::object();
  for (const auto& p : params) {
    std::visit([&](const auto& value) { object[p.name] = value; }, p.value);
  }
  AnalyticsLog::Write(kSdk, name, std::move(object));
}

void EventAnalytics::Reset() {
  collectionEnabled_ = false;
  dependencyStatus = DependencyStatus::Available;
}
