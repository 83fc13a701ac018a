#pragma once
// Starts the event-analytics SDK: a dependency check, then collection on.
class EventAnalyticsManager {
 public:
  static bool hasInitialized();  // the SDK is ready and collection is on, for the current world's start

  // The check completes on an SDK thread; its result is applied on the main thread.
  static void Initialize();
};
