#pragma once
// The player's coins as they hear the game: every kill, in every scene, pays kCoinsPerKill, with or
// without a level to count it. The runner opens the wallet in its world, before the first scene.
//
// Whoever shows the balance hears of its changes here instead of reading the store each frame:
// every write of the balance (a kill's pay, a pop-up's 50, a reward, a purchase) tells each
// listener once, after the write. A listener that subscribes or leaves while one is told is safe.
//
// The pay and the listeners belong to the world (a part of it): a write is told to the current
// world's listeners only, and they go with their world; a handle that outlives it does nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace wallet {

inline constexpr int kCoinsPerKill = 30;

void HearKills();  // once per world; later calls in the same world do nothing

// Move-only; the listener hears until its handle goes or is cancelled.
class BalanceSubscription {
 public:
  struct Listeners;  // a world's list

  BalanceSubscription() = default;
  BalanceSubscription(BalanceSubscription&& other) noexcept
      : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
  BalanceSubscription& operator=(BalanceSubscription&& other) noexcept;
  BalanceSubscription(const BalanceSubscription&) = delete;
  BalanceSubscription& operator=(const BalanceSubscription&) = delete;
  ~BalanceSubscription() { Cancel(); }
  void Cancel();

 private:
  friend BalanceSubscription OnBalanceChanged(std::function<void()> listener);
  BalanceSubscription(std::weak_ptr<Listeners> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}
  std::weak_ptr<Listeners> list_;
  std::uint64_t id_ = 0;
};

[[nodiscard]] BalanceSubscription OnBalanceChanged(std::function<void()> listener);
void BalanceChanged();  // called by the balance's writers (PrefData::AddCoins, SetCoins); with no world, nobody hears

}  // namespace wallet
