#include "ads/event_analytics_manager.h"

#include "ads/thread_dispatcher.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"
#include "platform/services/event_analytics.h"

namespace {

// The world's part: each world's ads start asks the SDK for itself.
struct EventAnalyticsStart {
  bool hasInitialized = false;
};

bool& HasInitialized() { return World::Current().Part<EventAnalyticsStart>().hasInitialized; }

}  // namespace

bool EventAnalyticsManager::hasInitialized() { return HasInitialized(); }

void EventAnalyticsManager::Initialize() {
  HasInitialized() = false;
  EventAnalytics::CheckAndFixDependencies([dispatcher = ThreadDispatcher::Current()](DependencyStatus status) {
    dispatcher.Enqueue([status] {
      if (status != DependencyStatus::Available) {
        Debug::LogWarning("EventAnalytics dependencies are not available (status " +
                          std::to_string(static_cast<int>(status)) + "); analytics collection stays off");
        return;
      }
      Debug::Log("Enabling analytics collection.");
      EventAnalytics::SetAnalyticsCollectionEnabled(true);
      HasInitialized() = true;  // run by the dispatcher of the world that asked
    });
  });
}
