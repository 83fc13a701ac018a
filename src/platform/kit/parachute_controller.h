#pragma once
// The controller kit's parachute controller on the player. For now only the seat the level start
// switches off when the player is placed on the ground; the gliding itself comes with the kit.
#include "platform/engine/component.h"

class vParachuteController final : public Component {
  COMPONENT(vParachuteController)
};
