#pragma once
// The thread on which a service stand-in delivers its callbacks, as a real SDK does from threads of
// its own. Work is scheduled for a time on the service clock (unscaled game time); once a frame the
// main thread hands the due work to the worker and waits until the worker has run it, so a headless
// run stays repeatable while the callbacks still come from another thread.
// A worker belongs to the world that is current when it is made (a service's part of that world):
// it registers with that world's clock, and its tasks run only while that world waits in its
// clock step, so a task may reach its world's clock (ServiceClock::PostToMain) and services.
// Destroyed, it stops its thread and drops what has not run.
// @warning A task runs on the worker: it may only create and queue actions for the main thread
//          (or touch what it alone owns). Game state, the trace and the logger are main-thread only.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

class ServiceWorker {
 public:
  using Task = std::function<void()>;

  ServiceWorker();
  ~ServiceWorker();
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  // Any thread (a running task too). Tasks due at the same time run in the order they were scheduled.
  void Schedule(double dueTime, Task task);
  // Main thread: runs every task due at or before now on the worker and returns once they have run.
  void RunDue(double now);
  // Drops what has not run yet (engine shutdown, tests).
  void Clear();
  bool empty() const;

 private:
  struct Entry {
    double due;
    std::uint64_t order;
    Task task;
  };
  struct Later {
    bool operator()(const Entry& a, const Entry& b) const { return a.due != b.due ? a.due > b.due : a.order > b.order; }
  };

  void Loop();
  bool HasDue() const { return !schedule_.empty() && schedule_.top().due <= runUntil_; }

  mutable std::mutex mutex_;
  std::condition_variable wake_;      // the worker waits for a run or the end
  std::condition_variable done_;      // the main thread waits for the run to end
  std::priority_queue<Entry, std::vector<Entry>, Later> schedule_;
  std::uint64_t nextOrder_ = 0;
  double runUntil_ = 0;
  bool running_ = false;  // a run was handed to the worker and has not ended
  bool stopping_ = false;  // the worker ends at its next wake
  // Last: starts after the members it uses. A plain thread, stopped by hand: the libc++ of the web
  // build has no std::jthread.
  std::thread thread_;
};
