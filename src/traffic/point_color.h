#pragma once
// A path marker's colour and radius for the level designer's drawing; the game never reads it.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class PointColor final : public Component {
  COMPONENT(PointColor)
 public:
  glm::vec4 color{1, 1, 1, 1};  // drawn opaque whatever its alpha
  float radius = 1;
};
