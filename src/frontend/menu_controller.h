#pragma once
// The main menu: the coin balance and the Play button's first-play routing. A new player goes
// straight into the city in story mode; everyone else goes to the garage.
#include "frontend/loading_script.h"
#include "platform/engine/component.h"
#include "platform/ui/text.h"

class MenuController final : public Component {
  COMPONENT(MenuController)
 public:
  Ref<LoadingScript> _LoadingScript;
  Ref<Text> CoinsText;

  void Start() override;
  void PlayBtn();
  void UpdateCoins();
  void PlayClickSound();
};
