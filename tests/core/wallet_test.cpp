// The balance's listeners: told once per write, after it, and never after their handle went.
#include <gtest/gtest.h>

#include <vector>

#include "engine_fixture.h"
#include "core/pref_data.h"
#include "core/kill_event.h"
#include "core/wallet.h"
#include "platform/engine/world.h"

namespace {

class WalletTest : public EngineTest {};

TEST_F(WalletTest, EveryWriteOfTheBalanceTellsItsListenersAfterTheWrite) {
  std::vector<int> seen;
  wallet::BalanceSubscription label = wallet::OnBalanceChanged([&] { seen.push_back(PrefData::GetCoins()); });
  PrefData::AddCoins(30);
  PrefData::AddCoins(-10);
  PrefData::SetCoins(500);
  PrefData::SetCoins(500);  // a write that changes nothing is still a write
  EXPECT_EQ(seen, (std::vector<int>{30, 20, 500, 500}));
  PrefData::GetCoins();
  EXPECT_EQ(seen.size(), 4u) << "a read tells nobody";
}

TEST_F(WalletTest, AListenerStopsHearingWhenItsHandleGoesEvenWhileTold) {
  int first = 0, second = 0, newcomer = 0;
  wallet::BalanceSubscription late;
  wallet::BalanceSubscription once;
  once = wallet::OnBalanceChanged([&] {
    ++first;
    once.Cancel();  // leaves while it is told
    late = wallet::OnBalanceChanged([&] { ++newcomer; });
  });
  {
    wallet::BalanceSubscription scoped = wallet::OnBalanceChanged([&] { ++second; });
    PrefData::AddCoins(1);
  }
  PrefData::AddCoins(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1) << "its handle went out of scope";
  EXPECT_EQ(newcomer, 1) << "one who joined while told first hears the next write";
}

TEST_F(WalletTest, EachWorldPaysForItsOwnKillsAndTellsItsOwnListeners) {
  wallet::HearKills();
  wallet::HearKills();  // opened twice in one world, it still pays once a kill
  int told = 0;
  wallet::BalanceSubscription label = wallet::OnBalanceChanged([&] { ++told; });
  const int coins = PrefData::GetCoins();
  KillEvent::Raise({});
  EXPECT_EQ(PrefData::GetCoins(), coins + wallet::kCoinsPerKill);
  EXPECT_EQ(told, 1);
  {
    World other;  // its own store, its wallet never opened, its label its own
    int otherTold = 0;
    wallet::BalanceSubscription otherLabel = wallet::OnBalanceChanged([&] { ++otherTold; });
    const int otherCoins = PrefData::GetCoins();
    KillEvent::Raise({});
    EXPECT_EQ(PrefData::GetCoins(), otherCoins) << "a world whose wallet was never opened paid for a kill";
    PrefData::AddCoins(5);
    EXPECT_EQ(otherTold, 1);
    EXPECT_EQ(told, 1) << "a write in the other world was told to this one's label";
    {
      const World::Use inFirst(world());
      KillEvent::Raise({});
      EXPECT_EQ(PrefData::GetCoins(), coins + 2 * wallet::kCoinsPerKill);
    }
    EXPECT_EQ(otherTold, 1);
    EXPECT_EQ(told, 2);
  }
  PrefData::AddCoins(1);
  EXPECT_EQ(told, 3) << "the other world went and left this one's listeners as they were";
}

}  // namespace
