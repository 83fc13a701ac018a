#include "ads/thread_dispatcher.h"

#include <exception>
#include <string>

#include "ads/ad_constants.h"
#include "platform/engine/game_object.h"
#include "platform/log/debug.h"
#include "platform/services/game_analytics.h"
#include "platform/services/service_clock.h"

void ThreadDispatcher::Enqueue(Action action) {
  std::lock_guard lock(queueLock);
  adEventsQueue.push(std::move(action));
  adEventsQueueEmpty.store(false, std::memory_order_release);
}

void ThreadDispatcher::Initialize() {
  if (isInitialized) return;
  isInitialized = true;
  // The engine has no hidden or unsaved objects; the name keeps it apart from the scene's own.
  GameObject* object = GameObject::Create("Thread Dispatcher");
  object->AddComponent<ThreadDispatcher>();
  DontDestroyOnLoad(object);
}

void ThreadDispatcher::Reset() {
  std::lock_guard lock(queueLock);
  std::queue<Action>().swap(adEventsQueue);
  adEventsQueueEmpty.store(true, std::memory_order_release);
  if (ThreadDispatcher* kept = kept_.get()) Destroy(kept->gameObject());
  kept_ = nullptr;
  isInitialized = false;
}

void ThreadDispatcher::Awake() {
  if (kept_ && kept_.get() != this) {
    Destroy(this);  // a scene's own copy; the kept one already drains the shared queue
    return;
  }
  kept_ = this;
}

void ThreadDispatcher::EndOfFrame() {
  // The services' workers first queue what is due by now, so it runs in this drain.
  ServiceClock::Advance();
  if (adEventsQueueEmpty.load(std::memory_order_acquire)) return;
  Drain();
}

void ThreadDispatcher::Drain() {
  std::lock_guard lock(queueLock);
  while (!adEventsQueue.empty()) {
    Action action = std::move(adEventsQueue.front());
    adEventsQueue.pop();
    try {
      if (action) action();
    } catch (const std::exception& e) {
      Report(e.what());
    } catch (...) {
      Report("unknown exception");
    }
    adEventsQueueEmpty.store(true, std::memory_order_release);
  }
}

void ThreadDispatcher::Report(const char* message) {
  if (AdConstants::IsDebugBuild()) {
    Debug::LogException(message);
    return;
  }
  // No stack trace exists for a C++ exception; the SDK's error entry gets an empty one.
  const std::string stackTrace;
  GameAnalytics::NewErrorEvent(GAErrorSeverity::Error, std::string("Dispatcher : ") + message + stackTrace);
}

void ThreadDispatcher::OnDisable() {
  if (kept_.get() != this) return;  // a removed copy leaves the kept one's state alone
  kept_ = nullptr;
  isInitialized = false;
}
