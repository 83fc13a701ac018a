#pragma once
// What a renderer draws with: a name (for the window front end's look-up) and a colour.
#include <string>

#include "platform/engine/math.h"

struct Material {
  std::string name;
  glm::vec4 color{1, 1, 1, 1};

  // A material resource: the asset "<resource>.json", {"color": [r, g, b, a]}, named after the
  // resource's last part ("material/path_mat" is "path_mat"). A missing or malformed file gives a
  // white material of that name and a warning naming the file.
  static Material Load(const std::string& resource);
};
