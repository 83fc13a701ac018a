// The web build has no modules to load: the page links the window front end in, and the game for
// Node has none, so a run that asks it for a window plays headless, as a desktop game without its
// window module does, and says why.
#include "app/window_module.h"

#include <cstdlib>

// Defined only where the window is linked in (the page); elsewhere the weak reference stays null.
extern "C" FrontEnd* BrakvoldMakeWindowFrontEnd(const char* screenshotDir, const char* dataDir, int width, int height)
    __attribute__((weak));

std::string window_module::Path() {
  if (const char* path = std::getenv("BRAKVOLD_WINDOW_MODULE"); path != nullptr && *path != '\0') return path;
  return "brakvold_window.so";
}

std::variant<std::unique_ptr<FrontEnd>, std::string> window_module::Load(const std::string& screenshotDir,
                                                                         const std::string& dataDir, int width, int height) {
  if (BrakvoldMakeWindowFrontEnd != nullptr)
    return std::unique_ptr<FrontEnd>(BrakvoldMakeWindowFrontEnd(screenshotDir.c_str(), dataDir.c_str(), width, height));
  return "no display in the game for Node, which loads no window module (" + Path() +
         "); the native game (build-release/brakvold) opens a window";
}
