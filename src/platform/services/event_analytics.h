#pragma once
// Stand-in for the event-analytics SDK: named events with typed parameters, recorded only while
// analytics collection is on. The dependency check completes on a service worker thread (at
// the services' next clock step), as the SDK's does, so its callback must hand its work to the main
// thread itself.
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

  static void SetAnalyticsCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
  static bool collectionEnabled() { return collectionEnabled_; }
  static void LogEvent(const std::string& name, const std::vector<EventParameter>& params = {});

  // What the next dependency check reports; a device without the platform services fails it.
  static inline DependencyStatus dependencyStatus = DependencyStatus::Available;

  static void Reset();  // collection off, dependencies available; a pending check goes with ServiceClock::Reset

 private:
  static inline bool collectionEnabled_ = false;
};
