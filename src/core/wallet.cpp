#include "core/wallet.h"

#include <utility>
#include <vector>

#include "core/kill_event.h"
#include "core/pref_data.h"

namespace wallet {

namespace {

struct Listener {
  std::uint64_t id;
  std::function<void()> heard;  // empty once cancelled; swept when nobody is being told
};

struct Listeners {
  std::vector<Listener> all;
  std::uint64_t lastId = 0;
  int telling = 0;  // a listener's own write can tell again
};

// Built on first use, so a subscription held by a static outlives no list.
Listeners& Balance() {
  static Listeners listeners;
  return listeners;
}

void Sweep(Listeners& listeners) {
  if (listeners.telling == 0) std::erase_if(listeners.all, [](const Listener& l) { return !l.heard; });
}

}  // namespace

void HearKills() {
  static const KillEvent::Subscription paid =
      KillEvent::Subscribe(KillEvent::Stage::Wallet, [](const Kill&) { PrefData::AddCoins(kCoinsPerKill); });
}

BalanceSubscription& BalanceSubscription::operator=(BalanceSubscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void BalanceSubscription::Cancel() {
  if (id_ == 0) return;
  Listeners& listeners = Balance();
  for (Listener& listener : listeners.all) {
    if (listener.id == id_) listener.heard = nullptr;
  }
  id_ = 0;
  Sweep(listeners);
}

BalanceSubscription OnBalanceChanged(std::function<void()> listener) {
  Listeners& listeners = Balance();
  listeners.all.push_back({++listeners.lastId, std::move(listener)});
  return BalanceSubscription(listeners.lastId);
}

void BalanceChanged() {
  Listeners& listeners = Balance();
  const std::uint64_t newest = listeners.lastId;  // one who joins while told first hears the next change
  ++listeners.telling;
  // By index: a listener may subscribe (appending) while it is told.
  for (std::size_t i = 0; i < listeners.all.size(); ++i) {
    if (listeners.all[i].id > newest || !listeners.all[i].heard) continue;
    const std::function<void()> heard = listeners.all[i].heard;  // a copy: it may cancel itself
    heard();
  }
  --listeners.telling;
  Sweep(listeners);
}

}  // namespace wallet
