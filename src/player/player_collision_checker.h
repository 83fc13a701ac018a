#pragma once
// On the player's water-check volume: the first water it enters fails the level, once per life of
// the checker (a second splash does not fail it again).
#include "platform/engine/component.h"

class PlayerCollisionChecker final : public Component {
  COMPONENT(PlayerCollisionChecker)
 public:
  bool PlayerDied = false;

  void OnTriggerEnter(Collider* other) override;
};
