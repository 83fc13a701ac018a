#include "platform/engine/assets.h"

#include <fstream>
#include <sstream>

#include "platform/log/debug.h"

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
