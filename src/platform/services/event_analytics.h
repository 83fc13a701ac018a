#pragma once
// Stand-in for the event-analytics SDK: named events with typed parameters, recorded only while
// analytics collection is on. The dependency check completes on a service worker thread (at
// the services' next clock step), as the SDK's does, so its callback must hand its work to the main
// thread itself. Each world has its own SDK (a part of it, with its worker thread).
#include <functional>
#include <string>
#include <variant>
#include <vector>

enum class DependencyStatus { Available = 0, UnavailableDisabled = 1, UnavailableInvalid = 2, UnavailableMissing = 3, UnavailableOther = 4 };

struct EventParameter {
  std::string name;
  std::variant<std::string, double> value;
};

class EventAnalytics {
 public:
  static constexpr const char* kSdk = "eventanalytics";
  using DependencyCallback = std::function<void(DependencyStatus)>;

  // Starts the check on a worker thread; the callback runs there.
  static void CheckAndFixDependencies(DependencyCallback completed);
  // Delivers a pending check's result now, on the worker, and waits for it (shutdown, tests).
  static void JoinWorker();

  static void SetAnalyticsCollectionEnabled(bool enabled);  // off in a new world
  static bool collectionEnabled();
  static void LogEvent(const std::string& name, const std::vector<EventParameter>& params = {});

  // What the next dependency check reports (Available in a new world); a device without the
  // platform services fails it.
  static void SetDependencyStatus(DependencyStatus status);

 private:
  struct State;  // one world's SDK
  static State& S();
};
