// The window module's loader: where it looks, and what it says when the file is not a module of
// this game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "app/window_module.h"

namespace {
// Sets BRAKVOLD_WINDOW_MODULE for one test.
class ModuleAt {
 public:
  // The final 1 overwrites a value already in the environment. The destructor removes the
  // variable, so the override lasts only for the object's scope.
  explicit ModuleAt(const std::string& path) { setenv("BRAKVOLD_WINDOW_MODULE", path.c_str(), 1); }
  ~ModuleAt() { unsetenv("BRAKVOLD_WINDOW_MODULE"); }
};

// Gives an empty string when a front end was loaded, so an unexpected success fails the text
// searches that follow.
std::string ErrorOf(const std::variant<std::unique_ptr<FrontEnd>, std::string>& loaded) {
  const auto* error = std::get_if<std::string>(&loaded);
  return error != nullptr ? *error : "";
}
}  // namespace

TEST(WindowModule, IsLookedForBesideTheRunningBinaryUnlessNamed) {
  // On Linux this link leads to the running executable, so the expected path does not depend on
  // the working directory.
  const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(window_module::Path(), (binary.parent_path() / "brakvold_window.so").string());
  const ModuleAt named("/somewhere/else.so");
  EXPECT_EQ(window_module::Path(), "/somewhere/else.so");
}

TEST(WindowModule, AMissingFileOrOneThatIsNoModuleIsAnErrorNamingTheFile) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::string notAModule = (folder / "brakvold-not-a-module.so").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(notAModule) << "not a shared object";
  for (const std::string& path : {(folder / "brakvold-no-such-module.so").string(), notAModule}) {
    const ModuleAt named(path);
    const std::string error = ErrorOf(window_module::Load("", folder.string()));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("could not be loaded"), std::string::npos) << error;
  }
  std::filesystem::remove(notAModule);
}
