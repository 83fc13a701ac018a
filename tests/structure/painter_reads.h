#pragma once
// Finds what the painters (look/) read that is not a look: an include of a game folder, or an
// object's or a scene's name or tag compared with a text. Content attaches looks; a painter that matched
// names or asked for a game component would need a change beside every new effect or figure.
#include <string>
#include <vector>

#include "include_layers.h"

namespace structure {

// One line per fault, "look/file.cpp:12 ...", naming the file, the line and what it reads;
// comments are not read. gameFolders: the folders of the game (any but platform and look).
std::vector<std::string> PainterReadsBesidesLooks(const SourceFiles& files, const std::vector<std::string>& gameFolders);

}  // namespace structure
