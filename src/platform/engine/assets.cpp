#include "platform/engine/assets.h"

#include <fstream>
#include <sstream>

#include "platform/log/debug.h"

// Only this file knows where the checkout lives, so moving it rebuilds one file, not the engine.
const char* Assets::SourceTreeRoot() { return BRAKVOLD_ASSETS_DIR; }

std::string Assets::root_ = BRAKVOLD_ASSETS_DIR;

std::optional<std::string> Assets::LoadText(const std::string& name) {
  std::ifstream in(PathOf(name), std::ios::binary);
  if (!in) {
    Debug::LogWarning("Asset " + PathOf(name) + " could not be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
