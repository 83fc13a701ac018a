#include "platform/services/service_clock.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/service_worker.h"

namespace {
// One world's service clock (a part of it, world.h). Made before any worker of the world, as a
// worker registers here as it starts, so it goes after them: every worker has stopped before the
// work it would post is dropped.
struct Clock {
  std::mutex registryMutex;
  std::vector<ServiceWorker*> workers;  // in the order the services first ran: a repeatable order

  std::mutex postedMutex;
  std::vector<std::function<void()>> posted;

  // Set after anything is scheduled or posted; cleared by Advance before it runs the due work, so
  // work added meanwhile is never missed.
  std::atomic<bool> workPending{false};

  std::vector<ServiceWorker*> Workers() {
    std::lock_guard lock(registryMutex);
    return workers;
  }

  void RunPosted() {
    std::vector<std::function<void()>> due;
    {
      std::lock_guard lock(postedMutex);
      due.swap(posted);
    }
    for (auto& work : due) work();
  }
};

// A worker's task reaches it too: the worker runs only while the main thread waits in Advance with
// the worker's world current.
Clock& TheClock() { return World::Current().Part<Clock>(); }
}  // namespace

double ServiceClock::Now() { return Time::unscaledTime; }

void ServiceClock::Advance() {
  Clock& clock = TheClock();
  if (!clock.workPending.exchange(false, std::memory_order_acq_rel)) return;
  const double now = Now();
  bool left = false;
  for (ServiceWorker* worker : clock.Workers()) {
    worker->RunDue(now);
    left = left || !worker->empty();
  }
  clock.RunPosted();
  if (left) NoteWork();
  FullScreenAd::Advance(now);  // notes work again while its ad is up
}

void ServiceClock::PostToMain(std::function<void()> work) {
  Clock& clock = TheClock();
  {
    std::lock_guard lock(clock.postedMutex);
    clock.posted.push_back(std::move(work));
  }
  clock.workPending.store(true, std::memory_order_release);
}

void ServiceClock::Register(ServiceWorker* worker) {
  Clock& clock = TheClock();
  std::lock_guard lock(clock.registryMutex);
  clock.workers.push_back(worker);
}

void ServiceClock::Unregister(ServiceWorker* worker) {
  Clock& clock = TheClock();
  std::lock_guard lock(clock.registryMutex);
  std::erase(clock.workers, worker);
}

void ServiceClock::NoteWork() { TheClock().workPending.store(true, std::memory_order_release); }
