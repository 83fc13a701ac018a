#pragma once
// A trigger volume on the drop vehicle's path: when the vehicle (tagged "Plane") reaches it the
// player is pushed out and the parachute start begins; the volume then hides itself. Once only.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

class EjectPlayer final : public Component {
  COMPONENT(EjectPlayer)
 public:
  bool trigger = false;                // the player was ejected
  Ref<GameObject> _mainObjectPlayer;   // shown at the ejection

  void Start() override;
  void OnTriggerEnter(Collider* other) override;
};
