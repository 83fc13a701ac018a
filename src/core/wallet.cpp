#include "core/wallet.h"

#include <utility>
#include <vector>

#include "core/kill_event.h"
#include "core/pref_data.h"
#include "platform/engine/world.h"

namespace wallet {

namespace {

struct Listener {
  std::uint64_t id;
  std::function<void()> heard;  // empty once cancelled; swept when nobody is being told
};

}  // namespace

struct BalanceSubscription::Listeners {
  std::vector<Listener> all;
  std::uint64_t lastId = 0;
  int telling = 0;  // a listener's own write can tell again
};

namespace {

// The world's part: the list is shared only so that the handles can see it go.
struct Wallet {
  std::shared_ptr<BalanceSubscription::Listeners> balance = std::make_shared<BalanceSubscription::Listeners>();
  KillEvent::Subscription paid;  // every kill of this world pays
};

Wallet& WorldWallet() { return World::Current().Part<Wallet>(); }

void Sweep(BalanceSubscription::Listeners& listeners) {
  if (listeners.telling == 0) std::erase_if(listeners.all, [](const Listener& l) { return !l.heard; });
}

}  // namespace

void HearKills() {
  Wallet& wallet = WorldWallet();
  if (wallet.paid.active()) return;
  wallet.paid = KillEvent::Subscribe(KillEvent::Stage::Wallet, [](const Kill&) { PrefData::AddCoins(kCoinsPerKill); });
}

BalanceSubscription& BalanceSubscription::operator=(BalanceSubscription&& other) noexcept {
  if (this != &other) {
    Cancel();
    list_ = std::move(other.list_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void BalanceSubscription::Cancel() {
  const std::shared_ptr<Listeners> listeners = std::exchange(list_, {}).lock();
  const std::uint64_t id = std::exchange(id_, 0);
  if (!listeners || id == 0) return;
  for (Listener& listener : listeners->all) {
    if (listener.id == id) listener.heard = nullptr;
  }
  Sweep(*listeners);
}

BalanceSubscription OnBalanceChanged(std::function<void()> listener) {
  const std::shared_ptr<BalanceSubscription::Listeners>& listeners = WorldWallet().balance;
  listeners->all.push_back({++listeners->lastId, std::move(listener)});
  return BalanceSubscription(listeners, listeners->lastId);
}

void BalanceChanged() {
  if (!World::exists()) return;
  BalanceSubscription::Listeners& listeners = *WorldWallet().balance;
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
