#pragma once
// The HUD's coin balance: shows the stored balance when it starts and again after every change of
// it (a kill's 30 coins, a pop-up's 50, a reward's 2000), so the counter a player watches follows
// the balance. It hears the changes from the wallet and writes the label once at the end of the
// frame they came in (a `text` event), however many came.
#include "core/wallet.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

class CoinLabel final : public Component {
  COMPONENT(CoinLabel)
 public:
  Ref<Text> label;  // taken from the object when not set

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  void Show();
  bool changed_ = false;  // the balance changed since the label was written
  wallet::BalanceSubscription balance_;  // ends with the component
};
