// The game for Node has no window to open: a run that asks for one plays headless, as a desktop
// game without its window module does, and says why.
#include "app/window_module.h"

#include <cstdlib>

std::string window_module::Path() {
  if (const char* path = std::getenv("BRAKVOLD_WINDOW_MODULE"); path != nullptr && *path != '\0') return path;
  return "brakvold_window.so";
}

std::variant<std::unique_ptr<FrontEnd>, std::string> window_module::Load(const std::string&, const std::string&) {
  return "the window module " + Path() +
         " could not be loaded (the game for Node has no window); the native game (build-release/brakvold) opens one";
}
