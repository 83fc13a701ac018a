#pragma once
// Where the game finds its files. A build tree runs from its checkout; an installed game
// (cmake --install, any prefix) from the folders beside its binary: PREFIX/bin/brakvold, its data
// in PREFIX/share/brakvold and its window module in PREFIX/lib/brakvold. The build names the two
// folders once, for the install rules and this lookup alike.
#include <filesystem>
#include <string>

namespace install_layout {
// The folder of the running binary (the working directory when the system cannot tell).
std::filesystem::path BinaryFolder();
// The game's data: BRAKVOLD_ASSETS when set, else the installed data beside the binary when it is
// there, else the checkout's assets/ that this binary was built from.
std::string AssetsDirectory();
// The window module's installed folder, seen from the binary.
std::filesystem::path InstalledModuleFolder();
}  // namespace install_layout
