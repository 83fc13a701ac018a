#pragma once
// The main-thread queue for ad-SDK callbacks: any thread enqueues, and the hidden "Thread
// Dispatcher" object drains the queue at the end of every frame, after all update passes. Just
// before, it advances the service clock, so the callbacks the services' workers deliver for this
// frame are in the queue.
// @note The lock is re-entrant and held while actions run: an action that enqueues another has it
//       run in the same drain, and an SDK thread enqueuing meanwhile waits for the drain to end.
// @warning Actions run on the main thread; they must not wait on a thread that is enqueuing.
#include <atomic>
#include <functional>
#include <mutex>
#include <queue>

#include "platform/engine/component.h"

class ThreadDispatcher final : public Component {
  COMPONENT(ThreadDispatcher)
 public:
  using Action = std::function<void()>;

  static inline bool isInitialized = false;  // main thread only

  // Safe from any thread.
  static void Enqueue(Action action);
  // Creates the hidden dispatcher object, kept across scene loads; once per process.
  static void Initialize();
  // Drops pending actions and the kept dispatcher (engine shutdown, tests).
  static void Reset();

  void Awake() override;
  void EndOfFrame() override;
  void OnDisable() override;

 private:
  void Drain();
  static void Report(const char* message);

  static inline std::queue<Action> adEventsQueue;
  static inline std::recursive_mutex queueLock;
  // Read without the lock as the cheap per-frame test; written under it.
  static inline std::atomic<bool> adEventsQueueEmpty{true};
  static inline Ref<ThreadDispatcher> kept_;  // the one that drains; later copies remove themselves
};
