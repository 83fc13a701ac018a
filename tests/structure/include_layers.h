#pragma once
// Reads the `#include "folder/..."` lines of a source tree and reports each include that runs
// against the folders' layer order, or round a circle between the engine's subfolders.
#include <map>
#include <string>
#include <vector>

namespace structure {

// Path below src/ (e.g. "player/grapple.h") -> the file's text.
using SourceFiles = std::map<std::string, std::string>;

// The top-level folders, lowest first: a folder may include itself and the folders before it.
extern const std::vector<std::string> kLayers;

SourceFiles ReadSourceTree(const std::string& srcRoot);

// A source line without its trailing comment, its string and character literals blanked: what the
// line-by-line checks read.
std::string CodeOf(const std::string& line);

// One line per include that runs upward or names a folder outside the layers.
std::vector<std::string> UpwardIncludes(const SourceFiles& files, const std::vector<std::string>& layers);

// One line per circle of includes between the subfolders of `folder` ("platform"), naming the
// subfolders round it.
std::vector<std::string> CirclesBetweenSubfolders(const SourceFiles& files, const std::string& folder);

}  // namespace structure
