/*
 * Passes control between two threads under one mutex. RunDue sets running_ and sleeps on done_;
 * Loop wakes, runs the due tasks, clears running_ and wakes the caller, so the main thread stands
 * still while tasks run.
 */
#include "platform/services/service_worker.h"

#include "platform/services/service_clock.h"

ServiceWorker::ServiceWorker() : thread_([this] { Loop(); }) { ServiceClock::Register(this); }

ServiceWorker::~ServiceWorker() {
  ServiceClock::Unregister(this);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void ServiceWorker::Schedule(double dueTime, Task task) {
  {
    std::lock_guard lock(mutex_);
    schedule_.push(Entry{dueTime, nextOrder_++, std::move(task)});
  }
  ServiceClock::NoteWork();
}

void ServiceWorker::RunDue(double now) {
  std::unique_lock lock(mutex_);
  runUntil_ = now;
  if (!HasDue()) return;
  running_ = true;
  wake_.notify_one();
  done_.wait(lock, [this] { return !running_; });
}

void ServiceWorker::Clear() {
  std::lock_guard lock(mutex_);
  while (!schedule_.empty()) schedule_.pop();
}

bool ServiceWorker::empty() const {
  std::lock_guard lock(mutex_);
  return schedule_.empty();
}

void ServiceWorker::Loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return running_ || stopping_; });
    if (stopping_) return;
    // A task that schedules more work due by now has it run in the same run.
    while (HasDue()) {
      // The queue exposes its top as const. Moving out only the task leaves due and order intact,
      // which pop still compares.
      Task task = std::move(const_cast<Entry&>(schedule_.top()).task);
      schedule_.pop();
      // Unlocked because the task may call Schedule, which takes this mutex.
      lock.unlock();
      task();
      task = nullptr;  // released here, on the worker, before the main thread goes on
      lock.lock();
    }
    running_ = false;
    done_.notify_all();
  }
}
