/*
 * Folders are worked out from the running binary's own path, so the directory the game is started
 * from matters only when that path cannot be read.
 */
#include "app/install_layout.h"

#include <cstdlib>
#include <system_error>

#include "platform/engine/assets.h"

namespace fs = std::filesystem;

fs::path install_layout::BinaryFolder() {
  std::error_code error;
  const fs::path binary = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path() : binary.parent_path();
}

// RemoteSettings.json is the one file every start reads: a folder without it is no install.
std::string install_layout::AssetsDirectory() {
  // An empty variable counts as unset.
  if (const char* named = std::getenv("BRAKVOLD_ASSETS"); named != nullptr && *named != '\0') return named;
  const fs::path installed = BinaryFolder() / ".." / BRAKVOLD_INSTALL_DATADIR;
  std::error_code error;
  // The error argument makes an unreadable folder count as no install instead of throwing;
  // canonical form folds "bin/..", so /opt/bin/../share/brakvold becomes /opt/share/brakvold.
  if (fs::is_regular_file(installed / "RemoteSettings.json", error)) return fs::weakly_canonical(installed, error).string();
  return Assets::SourceTreeRoot();
}

fs::path install_layout::InstalledModuleFolder() { return BinaryFolder() / ".." / BRAKVOLD_INSTALL_MODULEDIR; }
