#include "platform/services/event_analytics.h"

#include "platform/services/analytics_log.h"

void EventAnalytics::CheckAndFixDependencies(DependencyCallback completed) {
  const DependencyStatus status = dependencyStatus;
  std::lock_guard lock(workerMutex_);
  // Assigning a jthread joins the previous check first, so checks never overlap.
  worker_ = std::jthread([status, completed = std::move(completed)] {
    if (completed) completed(status);
  });
}

void EventAnalytics::JoinWorker() {
  std::lock_guard lock(workerMutex_);
  if (worker_.joinable()) worker_.join();
}

void EventAnalytics::LogEvent(const std::string& name, const std::vector<EventParameter>& params) {
  if (!collectionEnabled_) return;  // the SDK drops events while collection is off
  Json object = Json::object();
  for (const auto& p : params) {
    std::visit([&](const auto& value) { object[p.name] = value; }, p.value);
  }
  AnalyticsLog::Write(kSdk, name, std::move(object));
}

void EventAnalytics::Reset() {
  JoinWorker();
  collectionEnabled_ = false;
  dependencyStatus = DependencyStatus::Available;
}
