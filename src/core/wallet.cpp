#include "core/wallet.h"

#include "core/kill_event.h"
#include "core/pref_data.h"

namespace wallet {

void HearKills() {
  static const KillEvent::Subscription paid =
      KillEvent::Subscribe(KillEvent::Stage::Wallet, [](const Kill&) { PrefData::AddCoins(kCoinsPerKill); });
}

}  // namespace wallet
