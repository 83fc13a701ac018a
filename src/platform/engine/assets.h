#pragma once
// Shipped data assets: files under assets/ (next to the source tree, or the directory set with
// SetRoot), read by name. A missing asset is an empty result and a warning naming the file.
#include <optional>
#include <string>

class Assets {
 public:
  static void SetRoot(std::string directory) { root_ = std::move(directory); }
  static const std::string& root() { return root_; }
  static std::string PathOf(const std::string& name) { return root_ + "/" + name; }
  static std::optional<std::string> LoadText(const std::string& name);
  // The assets/ folder of the source tree this binary was built from.
  static const char* SourceTreeRoot();

 private:
  static std::string root_;
};
