#pragma once
// Finds the headers under src/ that include the JSON library whole: a header reaches every file
// that includes it, and nlohmann's full header costs each of them about half a second of compile
// time. A header declares the JSON types through <nlohmann/json_fwd.hpp>; the .cpp that builds or
// reads values includes <nlohmann/json.hpp>.
#include <set>
#include <string>
#include <vector>

#include "include_layers.h"

namespace structure {

// The headers that hold JSON values by value or build them inline, and so need the whole library.
extern const std::set<std::string> kWholeJsonHeaders;

// One line per header (.h) outside `allowed` that includes a header of the JSON library other than
// <nlohmann/json_fwd.hpp>, naming the header and what it includes.
std::vector<std::string> HeadersIncludingWholeJson(const SourceFiles& files, const std::set<std::string>& allowed);

}  // namespace structure
