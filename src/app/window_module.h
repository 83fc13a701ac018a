#pragma once
// Loads the window front end from its module (brakvold_window.so beside the game's binary, or
// where the install put it) only
// when a window is wanted: a headless run never maps SDL, OpenGL or the sound server's libraries.
#include <memory>
#include <string>
#include <variant>

#include "app/front_end.h"

namespace window_module {
// The module's file: BRAKVOLD_WINDOW_MODULE when set, else beside the running binary (a build
// tree), else in the installed module folder (an installed game).
std::string Path();
// The front end, or the error text naming the module and what failed.
std::variant<std::unique_ptr<FrontEnd>, std::string> Load(const std::string& screenshotDir, const std::string& dataDir,
                                                          int width = 1280, int height = 720);
}  // namespace window_module
