#pragma once
// Finds the statics through which a component publishes itself for others to find
// (`static inline Ref<GameManager> instance;`, a file's `std::unique_ptr<T> m_Instance;`), the
// static accessors that hand one out (`static AdsRemoteSettings& Instance();`, an adapter's
// `static AdsManager* Ads();`), the generic cached singleton `SingletonX`, and the calls that reach
// the level through a static (`Level::Current()`): a scene hands its components what they need as
// scene services instead, and a component built by another gets it from its builder.
#include <map>
#include <string>
#include <vector>

#include "include_layers.h"

namespace structure {

// One line per fault and source line, naming the file and the line; a file in `allowed` (path ->
// why it may, for now) is passed over. Comments and string literals are not read.
std::vector<std::string> SceneStatics(const SourceFiles& files, const std::map<std::string, std::string>& allowed);

}  // namespace structure
