#pragma once
// A scene prop that spins about its own up axis.
#include "platform/engine/component.h"

class moveObstacle final : public Component {
  COMPONENT(moveObstacle)
 public:
  float speed = 5;  // degrees per second of game time

  void Update() override;
};
