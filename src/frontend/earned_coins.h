#pragma once
// What was earned, shown on the panel that follows it: the coins the balance gained, counted up
// on a label of the panel ("+240 coins") in a few steps over countSeconds of real time (a panel
// stops the game's clock). A win counts from the level's start, a reward from the panel's
// opening, so the video's coins show on the panel it was watched from. Nothing is stored: the
// gain is the stored balance against the one it noted.
#include "core/wallet.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/ui/text.h"

class EarnedCoins final : public Component {
  COMPONENT(EarnedCoins)
 public:
  Ref<GameObject> panel;         // the panel it speaks on
  Ref<Text> label;               // a label of that panel
  bool sinceLevelStart = false;  // true: from this component's start (a level's win); false: from the panel's opening
  float countSeconds = 0.9f;
  static constexpr int kSteps = 6;  // label writes in one count

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Count(int gained);
  void Clear();

  int baseline_ = 0;
  bool changed_ = false;  // the balance changed since it was last read
  wallet::BalanceSubscription balance_;  // ends with the component
  bool panelUp_ = false;
  int from_ = 0, to_ = 0;    // the count on its way
  double countFrom_ = -1;    // unscaled; negative: no count on its way
  int step_ = 0;
};
