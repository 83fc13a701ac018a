#pragma once
// Finds the statics through which a component publishes itself for others to find
// (`static inline Ref<GameManager> instance;`) and the calls that reach the level through one
// (`Level::Current()`): a scene hands its components what they need as scene services instead.
#include <map>
#include <string>
#include <vector>

#include "include_layers.h"

namespace structure {

// One line per source line that declares a published instance or reaches the level through a
// static, naming the file and the line; a file in `allowed` (path -> why it may, for now) is
// passed over. Comments and string literals are not read.
std::vector<std::string> SceneStatics(const SourceFiles& files, const std::map<std::string, std::string>& allowed);

}  // namespace structure
