#pragma once
// Finds the places that compare the mode being played with a number (`ModeIndex == 3`,
// `PrefData::ModeNumber() > 2`): the game asks a mode by its name, and only the script and store
// boundary turns a number into a mode.
#include <string>
#include <vector>

#include "include_layers.h"

namespace structure {

// One line per source line that compares a mode with a number literal, on either side, naming
// the file and the line; comments and string literals are not read.
std::vector<std::string> ModesComparedWithNumbers(const SourceFiles& files);

}  // namespace structure
