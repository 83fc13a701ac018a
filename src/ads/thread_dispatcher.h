#pragma once
// The main-thread queue for ad-SDK callbacks: any thread enqueues, and the hidden "Thread
// Dispatcher" object drains the queue at the end of every frame, after all update passes. Just
// before, it advances the service clock, so the callbacks the services' workers deliver for this
// frame are in the queue.
// Each world has its own queue and dispatcher (a part of the world). A callback is given, on the
// main thread, the target of the world it belongs to, and enqueues there from whatever thread it
// runs on; an action enqueued after that world is gone is dropped, never run on another world.
// @note The lock is re-entrant and held while actions run: an action that enqueues another has it
//       run in the same drain, and an SDK thread enqueuing meanwhile waits for the drain to end.
// @warning Actions run on the main thread; they must not wait on a thread that is enqueuing.
#include <functional>
#include <memory>

#include "platform/engine/component.h"

class ThreadDispatcher final : public Component {
  COMPONENT(ThreadDispatcher)
 public:
  using Action = std::function<void()>;
  struct Queue;  // a world's actions, with their lock

  // Where a callback enqueues: taken on the main thread, then safe to copy and use from any thread.
  class Target {
   public:
    Target() = default;  // enqueues nowhere
    // False, and the action dropped, when the world it was taken in is gone.
    bool Enqueue(Action action) const;

   private:
    friend class ThreadDispatcher;
    explicit Target(std::weak_ptr<Queue> queue) : queue_(std::move(queue)) {}
    std::weak_ptr<Queue> queue_;
  };

  // Main thread only: the current world's queue, and whether its dispatcher runs.
  static Target Current();
  static bool isInitialized();
  // Creates the current world's hidden dispatcher object, kept across scene loads; once per world.
  static void Initialize();

  void Awake() override;
  void EndOfFrame() override;
  void OnDisable() override;

 private:
  void Drain();
  static void Report(const char* message);

  std::shared_ptr<Queue> queue_;  // the world's, while this one is the one that drains it
};
