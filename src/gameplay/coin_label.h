#pragma once
// The HUD's coin balance: shows the stored balance when it starts and again after every change of
// it (a kill's 30 coins, a pop-up's 50, a reward's 2000), so the counter a player watches follows
// the balance. Each change writes the label once (a `text` event); a frame without one costs a
// counter read.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/text.h"

class CoinLabel final : public Component {
  COMPONENT(CoinLabel)
 public:
  Ref<Text> label;  // taken from the object when not set

  void Start() override;
  void LateUpdate() override;

 private:
  void Show();
  unsigned seenWrites_ = 0;
};
