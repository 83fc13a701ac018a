#pragma once
// The player's coins as they hear the game: every kill, in every scene, pays kCoinsPerKill, with or
// without a level to count it. The runner opens the wallet once, before the first scene.
//
// Whoever shows the balance hears of its changes here instead of reading the store each frame:
// every write of the balance (a kill's pay, a pop-up's 50, a reward, a purchase) tells each
// listener once, after the write. A listener that subscribes or leaves while one is told is safe.
#include <cstdint>
#include <functional>

namespace wallet {

inline constexpr int kCoinsPerKill = 30;

void HearKills();  // once per process; later calls do nothing

// Move-only; the listener hears until its handle goes or is cancelled.
class BalanceSubscription {
 public:
  BalanceSubscription() = default;
  BalanceSubscription(BalanceSubscription&& other) noexcept : id_(other.id_) { other.id_ = 0; }
  BalanceSubscription& operator=(BalanceSubscription&& other) noexcept;
  BalanceSubscription(const BalanceSubscription&) = delete;
  BalanceSubscription& operator=(const BalanceSubscription&) = delete;
  ~BalanceSubscription() { Cancel(); }
  void Cancel();

 private:
  friend BalanceSubscription OnBalanceChanged(std::function<void()> listener);
  explicit BalanceSubscription(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

[[nodiscard]] BalanceSubscription OnBalanceChanged(std::function<void()> listener);
void BalanceChanged();  // called by the balance's writers (PrefData::AddCoins, SetCoins)

}  // namespace wallet
