/*
 * Scans source texts held by path and returns a ready-made message for each line of an unlisted
 * header that pulls in more of the JSON library than its forward declarations. Each text is read
 * line by line, and a small hand parser reduces a line to the included path or to an empty string,
 * which means nothing to report. Paths are matched exactly against the allowed set, so its entries
 * must be spelled like the keys of the files.
 */
#include "json_includes.h"

#include <algorithm>
#include <sstream>

namespace structure {

const std::set<std::string> kWholeJsonHeaders = {
    "platform/json/json_text.h",  // parses outside text inline
    "app/input_script.h",         // a script line's arguments
    "app/key_bindings.h",         // a key's operation arguments
    "content/ui_builder.h",       // a button's bound arguments, defaulted inline
};

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
  // The size test must come first: for a shorter text the subtraction would wrap round and compare
  // would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The path of a line `#include <nlohmann/...>`, else "". The preprocessor allows blanks around `#`.
std::string JsonIncludeOf(const std::string& line) {
  // A blank line gives npos here, and compare throws for a position past the end; clamped to the
  // size, it compares an empty piece and simply fails to match.
  std::size_t at = std::min(line.find_first_not_of(" \t"), line.size());
  if (line.compare(at, 1, "#") != 0) return "";
  at = std::min(line.find_first_not_of(" \t", at + 1), line.size());
  if (line.compare(at, 7, "include") != 0) return "";
  at = std::min(line.find_first_not_of(" \t", at + 7), line.size());
  const std::string prefix = "<nlohmann/";
  if (line.compare(at, prefix.size(), prefix) != 0) return "";
  // For `<nlohmann/json.hpp>` at 0 the bracket is at 18, so 17 characters from 1 give
  // `nlohmann/json.hpp`.
  const std::size_t end = line.find('>', at);
  return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
}

}  // namespace

std::vector<std::string> HeadersIncludingWholeJson(const SourceFiles& files, const std::set<std::string>& allowed) {
  std::vector<std::string> faults;
  for (const auto& [file, text] : files) {
    if (!EndsWith(file, ".h") || allowed.count(file)) continue;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::string target = JsonIncludeOf(line);
      if (target.empty() || target == "nlohmann/json_fwd.hpp") continue;
      faults.push_back(file + " includes <" + target +
                       ">: include <nlohmann/json_fwd.hpp> in the header and the whole library in the .cpp");
    }
  }
  return faults;
}

}  // namespace structure
