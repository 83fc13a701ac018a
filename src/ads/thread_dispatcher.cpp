#include "ads/thread_dispatcher.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <queue>
#include <string>

#include "ads/ad_constants.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"
#include "platform/services/game_analytics.h"
#include "platform/services/service_clock.h"

struct ThreadDispatcher::Queue {
  std::queue<Action> adEventsQueue;
  std::recursive_mutex queueLock;
  // Read without the lock as the cheap per-frame test; written under it.
  std::atomic<bool> adEventsQueueEmpty{true};
  bool closed = false;  // under the lock: the world went while a thread still held the queue
};

namespace {

// The world's part. The queue is shared only so that the targets can see it go; the world closes
// it when it goes, so that an SDK thread still holding it drops what it enqueues.
struct Dispatch {
  std::shared_ptr<ThreadDispatcher::Queue> queue = std::make_shared<ThreadDispatcher::Queue>();
  bool isInitialized = false;
  Ref<ThreadDispatcher> kept;  // the one that drains; later copies remove themselves
  Dispatch() = default;
  Dispatch(const Dispatch&) = delete;
  Dispatch& operator=(const Dispatch&) = delete;
  ~Dispatch() {
    std::lock_guard lock(queue->queueLock);
    std::queue<ThreadDispatcher::Action>().swap(queue->adEventsQueue);
    queue->closed = true;
  }
};

Dispatch& WorldDispatch() { return World::Current().Part<Dispatch>(); }

}  // namespace

bool ThreadDispatcher::Target::Enqueue(Action action) const {
  const std::shared_ptr<Queue> queue = queue_.lock();
  if (!queue) return false;
  std::lock_guard lock(queue->queueLock);
  if (queue->closed) return false;
  queue->adEventsQueue.push(std::move(action));
  queue->adEventsQueueEmpty.store(false, std::memory_order_release);
  return true;
}

ThreadDispatcher::Target ThreadDispatcher::Current() { return Target(WorldDispatch().queue); }

bool ThreadDispatcher::isInitialized() { return WorldDispatch().isInitialized; }

void ThreadDispatcher::Initialize() {
  Dispatch& dispatch = WorldDispatch();
  if (dispatch.isInitialized) return;
  dispatch.isInitialized = true;
  // The engine has no hidden or unsaved objects; the name keeps it apart from the scene's own.
  GameObject* object = GameObject::Create("Thread Dispatcher");
  object->AddComponent<ThreadDispatcher>();
  DontDestroyOnLoad(object);
}

void ThreadDispatcher::Awake() {
  Dispatch& dispatch = WorldDispatch();
  if (dispatch.kept && dispatch.kept.get() != this) {
    Destroy(this);  // a scene's own copy; the kept one already drains the world's queue
    return;
  }
  dispatch.kept = this;
  queue_ = dispatch.queue;
}

void ThreadDispatcher::EndOfFrame() {
  // The services' workers first queue what is due by now, so it runs in this drain.
  ServiceClock::Advance();
  if (!queue_ || queue_->adEventsQueueEmpty.load(std::memory_order_acquire)) return;
  Drain();
}

void ThreadDispatcher::Drain() {
  const std::shared_ptr<Queue> queue = queue_;  // held: an action may disable this dispatcher
  std::lock_guard lock(queue->queueLock);
  while (!queue->adEventsQueue.empty()) {
    Action action = std::move(queue->adEventsQueue.front());
    queue->adEventsQueue.pop();
    try {
      if (action) action();
    } catch (const std::exception& e) {
      Report(e.what());
    } catch (...) {
      Report("unknown exception");
    }
    queue->adEventsQueueEmpty.store(true, std::memory_order_release);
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
  Dispatch& dispatch = WorldDispatch();
  if (dispatch.kept.get() != this) return;  // a removed copy leaves the kept one's state alone
  dispatch.kept = nullptr;
  dispatch.isInitialized = false;
  queue_ = nullptr;
}
