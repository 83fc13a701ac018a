#include "core/kill_event.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Slot {
  std::uint64_t id;
  KillEvent::Stage stage;
  KillEvent::Listener listener;  // empty once cancelled; swept when no kill is being heard
};

struct Listeners {
  std::vector<Slot> slots;  // by stage, then by subscription
  std::uint64_t lastId = 0;
  int raising = 0;    // kills being heard (a listener's kill can raise another)
  bool dirty = false;  // a slot was cancelled, or added out of order, while a kill was heard
};

// Built on first use, so a subscription held by a static outlives no list.
Listeners& All() {
  static Listeners listeners;
  return listeners;
}

void Sweep(Listeners& all) {
  if (all.raising > 0 || !all.dirty) return;
  std::erase_if(all.slots, [](const Slot& slot) { return !slot.listener; });
  std::stable_sort(all.slots.begin(), all.slots.end(), [](const Slot& a, const Slot& b) { return a.stage < b.stage; });
  all.dirty = false;
}

}  // namespace

KillEvent::Subscription& KillEvent::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void KillEvent::Subscription::Cancel() {
  if (id_ == 0) return;
  Listeners& all = All();
  for (Slot& slot : all.slots) {
    if (slot.id == id_) slot.listener = nullptr;
  }
  all.dirty = true;
  id_ = 0;
  Sweep(all);
}

KillEvent::Subscription KillEvent::Subscribe(Stage stage, Listener listener) {
  Listeners& all = All();
  const std::uint64_t id = ++all.lastId;
  // Appended, never inserted: the slots a kill is walking keep their places until the sweep.
  all.slots.push_back({id, stage, std::move(listener)});
  all.dirty = true;
  Sweep(all);
  return Subscription(id);
}

bool KillEvent::Raise(const Kill& kill) {
  Listeners& all = All();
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
