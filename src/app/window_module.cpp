#include "app/window_module.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/install_layout.h"

namespace {
constexpr const char* kFile = "brakvold_window.so";
}  // namespace

std::string window_module::Path() {
  if (const char* path = std::getenv("BRAKVOLD_WINDOW_MODULE"); path != nullptr && *path != '\0') return path;
  const std::filesystem::path beside = install_layout::BinaryFolder() / kFile;
  const std::filesystem::path installed = install_layout::InstalledModuleFolder() / kFile;
  std::error_code error;
  return (std::filesystem::exists(beside, error) || !std::filesystem::exists(installed, error) ? beside : installed).string();
}

std::variant<std::unique_ptr<FrontEnd>, std::string> window_module::Load(const std::string& screenshotDir,
                                                                         const std::string& dataDir, int width, int height) {
  const std::string path = Path();
  // Bound at once, so a module built against another game fails here, with the missing name,
  // and not in the middle of play. It stays loaded to the end: its code runs until exit.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = dlerror();
    return "the window module " + path + " could not be loaded (" + (why ? why : "no reason given") +
           "); build the target brakvold_window, or set BRAKVOLD_WINDOW_MODULE to its file";
  }
  auto make = reinterpret_cast<MakeWindowFrontEnd>(dlsym(module, BRAKVOLD_WINDOW_FACTORY));
  if (make == nullptr) return "the window module " + path + " has no " BRAKVOLD_WINDOW_FACTORY;
  return std::unique_ptr<FrontEnd>(make(screenshotDir.c_str(), dataDir.c_str(), width, height));
}
