#include "ads/event_analytics_manager.h"

#include "ads/thread_dispatcher.h"
#include "platform/log/debug.h"
#include "platform/services/event_analytics.h"

void EventAnalyticsManager::Initialize() {
  hasInitialized = false;
  EventAnalytics::CheckAndFixDependencies([dispatcher = ThreadDispatcher::Current()](DependencyStatus status) {
    dispatcher.Enqueue([status] {
      if (status != DependencyStatus::Available) {
        Debug::LogWarning("EventAnalytics dependencies are not available (status " +
                          std::to_string(static_cast<int>(status)) + "); analytics collection stays off");
        return;
      }
      Debug::Log("Enabling analytics collection.");
      EventAnalytics::SetAnalyticsCollectionEnabled(true);
      hasInitialized = true;
    });
  });
}
