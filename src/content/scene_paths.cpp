/*
 * Derives the power buttons' paths from the powers' table, keeping its order and button names.
 */
#include "content/scene_paths.h"

#include "core/powers.h"

namespace paths {
const std::vector<std::string> kPowerButtons = [] {
  std::vector<std::string> buttons;
  for (const PowerInfo& power : powers::kPowers) buttons.push_back(std::string("Canvas/ActionButtons/") + power.button);
  return buttons;
}();
}  // namespace paths
