#pragma once
// A stand-alone marker drawn as a red sphere for the level designer; the game never reads it.
#include "platform/engine/component.h"

class DrawGizmos final : public Component {
  COMPONENT(DrawGizmos)
 public:
  float Radius = 5;
};
