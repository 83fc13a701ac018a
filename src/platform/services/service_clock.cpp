#include "platform/services/service_clock.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/time.h"
#include "platform/services/full_screen_ad.h"
#include "platform/services/service_stand_ins.h"
#include "platform/services/service_worker.h"

namespace {
std::mutex registryMutex;
std::vector<ServiceWorker*> workers;  // in the order the services first ran: a repeatable order

std::mutex postedMutex;
std::vector<std::function<void()>> posted;

// Set after anything is scheduled or posted; cleared by Advance before it runs the due work, so
// work added meanwhile is never missed.
std::atomic<bool> workPending{false};

// Registered here, where every stand-in that works asynchronously keeps its clock.
const bool kResetRegistered = Engine::AddReset(EngineSubsystem::Services, &ServiceStandIns::Reset);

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
}  // namespace

double ServiceClock::Now() { return Time::unscaledTime; }

void ServiceClock::Advance() {
  const bool pending = workPending.exchange(false, std::memory_order_acq_rel);
  if (!pending && !FullScreenAd::IsShowing()) return;
  const double now = Now();
  bool left = false;
  for (ServiceWorker* worker : Workers()) {
    worker->RunDue(now);
    left = left || !worker->empty();
  }
  RunPosted();
  if (left) NoteWork();
  FullScreenAd::Advance(now);
}

void ServiceClock::PostToMain(std::function<void()> work) {
  {
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
  }
  NoteWork();
}

void ServiceClock::Reset() {
  for (ServiceWorker* worker : Workers()) worker->Clear();
  {
    std::lock_guard lock(postedMutex);
    posted.clear();
  }
  workPending.store(false, std::memory_order_release);
  FullScreenAd::Reset();
}

void ServiceClock::Register(ServiceWorker* worker) {
  std::lock_guard lock(registryMutex);
  workers.push_back(worker);
}

void ServiceClock::Unregister(ServiceWorker* worker) {
  std::lock_guard lock(registryMutex);
  workers.erase(std::remove(workers.begin(), workers.end(), worker), workers.end());
}

void ServiceClock::NoteWork() { workPending.store(true, std::memory_order_release); }
