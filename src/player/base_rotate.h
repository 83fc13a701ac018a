#pragma once
// Spins a prop: Euler degrees per second about its own axes.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class BaseRotate final : public Component {
  COMPONENT(BaseRotate)
 public:
  Vector3 rotaion{0, 0, 0};  // degrees per second

  void Update() override;
};
