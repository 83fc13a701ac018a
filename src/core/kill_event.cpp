#include "core/kill_event.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/engine/world.h"

namespace {

struct Slot {
  std::uint64_t id;
  KillEvent::Stage stage;
  KillEvent::Listener listener;  // empty once cancelled; swept when no kill is being heard
};

}  // namespace

struct KillEvent::Listeners {
  std::vector<Slot> slots;  // by stage, then by subscription
  std::uint64_t lastId = 0;
  int raising = 0;    // kills being heard (a listener's kill can raise another)
  bool dirty = false;  // a slot was cancelled, or added out of order, while a kill was heard
};

namespace {

// The world's part: the list is shared only so that the handles can see it go.
struct KillListeners {
  std::shared_ptr<KillEvent::Listeners> list = std::make_shared<KillEvent::Listeners>();
};

std::shared_ptr<KillEvent::Listeners>& WorldListeners() { return World::Current().Part<KillListeners>().list; }

void Sweep(KillEvent::Listeners& all) {
  if (all.raising > 0 || !all.dirty) return;
  std::erase_if(all.slots, [](const Slot& slot) { return !slot.listener; });
  std::stable_sort(all.slots.begin(), all.slots.end(), [](const Slot& a, const Slot& b) { return a.stage < b.stage; });
  all.dirty = false;
}

}  // namespace

KillEvent::Subscription& KillEvent::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    list_ = std::move(other.list_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void KillEvent::Subscription::Cancel() {
  const std::shared_ptr<Listeners> all = std::exchange(list_, {}).lock();
  const std::uint64_t id = std::exchange(id_, 0);
  if (!all || id == 0) return;
  for (Slot& slot : all->slots) {
    if (slot.id == id) slot.listener = nullptr;
  }
  all->dirty = true;
  Sweep(*all);
}

KillEvent::Subscription KillEvent::Subscribe(Stage stage, Listener listener) {
  const std::shared_ptr<Listeners>& all = WorldListeners();
  const std::uint64_t id = ++all->lastId;
  // Appended, never inserted: the slots a kill is walking keep their places until the sweep.
  all->slots.push_back({id, stage, std::move(listener)});
  all->dirty = true;
  Sweep(*all);
  return Subscription(all, id);
}

bool KillEvent::Raise(const Kill& kill) {
  if (!World::exists()) return false;
  Listeners& all = *WorldListeners();
  const std::uint64_t newest = all.lastId;  // a listener subscribed during this kill first hears the next
  bool counted = false;
  ++all.raising;
  for (std::size_t i = 0; i < all.slots.size(); ++i) {
    if (all.slots[i].id > newest || !all.slots[i].listener) continue;
    const Listener listener = all.slots[i].listener;  // a copy: the slot may be cancelled while it runs
    counted |= all.slots[i].stage == Stage::Count;
    listener(kill);
  }
  --all.raising;
  Sweep(all);
  return counted;
}
