/*
 * Goes through the files whose path starts with look/ and tests one line at a time. Code cuts the
 * comment off first, then IncludedPath and ComparedName each give a text or "" for "nothing here",
 * and a text that is not empty becomes a fault. Nothing is carried from one line to the next.
 */
#include "painter_reads.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace structure {

namespace {
std::string Code(const std::string& line) { return line.substr(0, line.find("//")); }

// The included path of `#include "folder/file.h"`, or "".
std::string IncludedPath(const std::string& code) {
  const std::size_t hash = code.find_first_not_of(" \t");
  if (hash == std::string::npos || code[hash] != '#' || code.find("include", hash) == std::string::npos) return "";
  // An include in angle brackets has no quote, so open is npos and the result is "".
  const std::size_t open = code.find('"'), close = code.rfind('"');
  return open != std::string::npos && close > open ? code.substr(open + 1, close - open - 1) : "";
}

// The text a name or a tag is compared with on this line (`name() == "Rocket"`, `tag != "Player"`,
// `box.name == "Ground"`), or "".
std::string ComparedName(const std::string& code) {
  // The words are tried in this order over the whole line: a.name == "A" || b.name() == "B" gives
  // "B", because name() goes first.
  for (const char* word : {"name()", "name", "tag"}) {
    const std::size_t length = std::string(word).size();
    for (std::size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
      const bool wordStarts = at == 0 || !(std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_');
      std::size_t next = code.find_first_not_of(" \t", at + length);
      if (!wordStarts || next == std::string::npos || (code.compare(next, 2, "==") != 0 && code.compare(next, 2, "!=") != 0)) continue;
      next = code.find_first_not_of(" \t", next + 2);
      if (next == std::string::npos || code[next] != '"') continue;
      const std::size_t end = code.find('"', next + 1);
      // The quotes stay in the result, so a comparison with an empty text still counts as found.
      return code.substr(next, end == std::string::npos ? std::string::npos : end - next + 1);
    }
  }
  return "";
}
}  // namespace

std::vector<std::string> PainterReadsBesidesLooks(const SourceFiles& files, const std::vector<std::string>& gameFolders) {
  std::vector<std::string> faults;
  for (const auto& [file, text] : files) {
    if (file.rfind("look/", 0) != 0) continue;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      const std::string code = Code(line);
      const std::string where = file + ":" + std::to_string(number);
      const std::string included = IncludedPath(code);
      // "enemies/enemy_ai.h" gives "enemies"; a path without a slash is kept whole.
      const std::string folder = included.substr(0, included.find('/'));
      if (!included.empty() && std::find(gameFolders.begin(), gameFolders.end(), folder) != gameFolders.end()) {
        faults.push_back(where + " includes " + included + ": a painter reads a look, not the game's " + folder + "/");
      }
      if (const std::string name = ComparedName(code); !name.empty()) {
        faults.push_back(where + " compares a name or a tag with " + name + ": give the object a look instead");
      }
    }
  }
  return faults;
}

}  // namespace structure
