#pragma once
// What a renderer draws with: a name (for the window front end's look-up) and a colour.
#include <string>

#include "platform/engine/math.h"

struct Material {
  std::string name;
  glm::vec4 color{1, 1, 1, 1};
};
