/*
 * Checks the direction of includes from the text alone. The tree is read into a map from path to
 * text, the project includes are picked out line by line, and each one is reduced to the folders
 * at its two ends. One check compares the folders' places in the layer list; the other builds a
 * graph of subfolders and looks for circles in it. Conditions such as #if are not evaluated, so an
 * include under one counts too. Findings come back as sentences, and an empty list means none.
 */
#include "include_layers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace structure {

// The position is the rank: core, at 2, may include look at 1 but not ads at 3.
const std::vector<std::string> kLayers = {"platform", "look",  "core",    "ads",      "frontend", "traffic",
                                          "modes",    "player", "enemies", "gameplay", "content",  "app"};

namespace {

struct Include {
  std::string file;    // the including file, below src/
  std::string target;  // the included path, below src/
};

// Without a slash, find gives npos and the whole path comes back, so a file directly in src/ is
// taken for a folder of its own name.
std::string FirstPart(const std::string& path) { return path.substr(0, path.find('/')); }

// The second part of a path, or "" for a file directly in its top folder.
std::string SecondPart(const std::string& path) {
  // "platform/engine/scene.h" gives "engine". With no slash at all, first + 1 wraps round to 0,
  // the second search fails too, and the result is "".
  const std::size_t first = path.find('/');
  const std::size_t second = path.find('/', first + 1);
  return second == std::string::npos ? "" : path.substr(first + 1, second - first - 1);
}

// After the blanks at `at`, the word if it is there: `at` moves past both.
bool Skip(const std::string& line, std::size_t& at, const std::string& word) {
  // On a line with only blanks left the search gives npos; capping it at the line's size keeps
  // compare from throwing.
  at = std::min(line.find_first_not_of(" \t", at), line.size());
  if (line.compare(at, word.size(), word) != 0) return false;
  at += word.size();
  return true;
}

// The path of a line `#include "folder/file.h"`, a lower-case folder rooted at src/; else "".
// (Read by hand: GCC 12 warns inside std::regex's own code in sanitizer builds.)
std::string ProjectIncludeOf(const std::string& line) {
  std::size_t at = 0;
  // Blanks are skipped before each piece, so "  #  include" is accepted as the preprocessor
  // accepts it. An include in angle brackets fails at the quote.
  if (!Skip(line, at, "#") || !Skip(line, at, "include") || !Skip(line, at, "\"")) return "";
  const std::size_t end = line.find('"', at);
  if (end == std::string::npos) return "";
  const std::string path = line.substr(at, end - at);
  const std::size_t slash = path.find('/');
  // The first character outside a-z and _ must be the slash itself. That turns away "local.h",
  // "../x.h" and "Foo/x.h", and the last condition turns away a bare "core/".
  const bool folder = slash != std::string::npos && slash > 0 &&
                      path.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") == slash && slash + 1 < path.size();
  return folder ? path : "";
}

// Only the includes rooted at src/ ("folder/file.h"); system headers and the tests' own are not ours.
std::vector<Include> ProjectIncludes(const SourceFiles& files) {
  std::vector<Include> includes;
  for (const auto& [file, text] : files) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (std::string target = ProjectIncludeOf(line); !target.empty()) includes.push_back({file, std::move(target)});
    }
  }
  return includes;
}

std::string Below(const std::vector<std::string>& layers, std::size_t rank) {
  std::string names;
  // Rank 2 gives "platform, look"; rank 0 has nothing below it and gives "nothing".
  for (std::size_t i = 0; i < rank; ++i) names += (i == 0 ? "" : ", ") + layers[i];
  return names.empty() ? "nothing" : names;
}

}  // namespace

std::string CodeOf(const std::string& line) {
  std::string code = line;
  // Holds the quote character of the literal being read, or 0 outside one. It starts at 0 for each
  // line, so a literal is not followed onto the next.
  char quote = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quote != 0) {
      // Blanks the character after a backslash before the loop reaches it, so an escaped quote
      // does not end the literal and the second of two backslashes escapes nothing.
      if (c == '\\' && i + 1 < code.size()) code[i + 1] = ' ';
      if (c == quote) quote = 0;
      code[i] = ' ';
    } else if (c == '"' || c == '\'') {
      quote = c;
      // Blanks replace characters one for one, so what remains keeps its column.
      code[i] = ' ';
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      // Reached only outside a literal, so the slashes in "a//b" do not cut the line.
      return code.substr(0, i);
    }
  }
  return code;
}

SourceFiles ReadSourceTree(const std::string& srcRoot) {
  namespace fs = std::filesystem;
  SourceFiles files;
  // Throws if srcRoot cannot be opened, so a wrong path is not mistaken for an empty tree.
  for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    // generic_string writes forward slashes on every platform, which the splitting of paths relies
    // on.
    files[fs::relative(entry.path(), srcRoot).generic_string()] = text.str();
  }
  return files;
}

std::vector<std::string> UpwardIncludes(const SourceFiles& files, const std::vector<std::string>& layers) {
  auto rankOf = [&layers](const std::string& folder) {
    // A folder not in the list gets layers.size(), one past the last real rank.
    return static_cast<std::size_t>(std::find(layers.begin(), layers.end(), folder) - layers.begin());
  };
  std::vector<std::string> faults;
  for (const Include& include : ProjectIncludes(files)) {
    const std::string from = FirstPart(include.file);
    const std::string to = FirstPart(include.target);
    const std::size_t fromRank = rankOf(from);
    const std::size_t toRank = rankOf(to);
    // Must come before the comparison of ranks: an unknown target has the highest rank and would
    // otherwise be reported as an upward include.
    if (fromRank == layers.size() || toRank == layers.size()) {
      faults.push_back(include.file + " includes " + include.target + ": " + (fromRank == layers.size() ? from : to) +
                       "/ has no place in the layer order; add it to kLayers where it belongs");
    } else if (toRank > fromRank) {
      faults.push_back(include.file + " includes " + include.target + ": " + from + "/ may include only " +
                       Below(layers, fromRank) + " (lower folders tell a higher one things through an interface in core/)");
    }
  }
  return faults;
}

std::vector<std::string> CirclesBetweenSubfolders(const SourceFiles& files, const std::string& folder) {
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& include : ProjectIncludes(files)) {
    if (FirstPart(include.file) != folder || FirstPart(include.target) != folder) continue;
    const std::string from = SecondPart(include.file);
    const std::string to = SecondPart(include.target);
    // Leaving out a subfolder's includes of itself means that a component of one is never a
    // circle.
    if (!from.empty() && !to.empty() && from != to) edges[from].insert(to);
  }
  // Tarjan's strongly connected components: every component of two or more subfolders is a circle.
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::string> circles;
  int next = 0;
  // A std::function, since the lambda has to call itself by name.
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    // index is the order of the visit; low is the smallest index found so far to be reachable
    // among nodes still on the stack.
    index[node] = low[node] = next++;
    stack.push_back(node);
    onStack.insert(node);
    // Looking up a node without includes adds an empty entry. Insertion into a std::map leaves
    // references valid, so the loops further up the recursion go on undisturbed.
    for (const std::string& to : edges[node]) {
      if (!index.count(to)) {
        visit(to);
        low[node] = std::min(low[node], low[to]);
      } else if (onStack.count(to)) {
        low[node] = std::min(low[node], index[to]);
      }
    }
    // Only the first-visited node of a component goes on to collect it. For a -> b -> c -> a the
    // indices are 0, 1, 2 and every low becomes 0, so b and c return here and a pops all three.
    if (low[node] != index[node]) return;
    std::vector<std::string> component;
    std::string member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack.erase(member);
      component.push_back(folder + "/" + member);
    } while (member != node);
    if (component.size() < 2) return;
    // Sorted, so that the message does not depend on where the visit began.
    std::sort(component.begin(), component.end());
    std::string names;
    for (const std::string& name : component) names += (names.empty() ? "" : ", ") + name;
    circles.push_back("these folders include each other in a circle: " + names);
  };
  // Walks a copy, because visit can add entries to edges during the loop.
  for (const auto& [node, targets] : std::map(edges)) {
    if (!index.count(node)) visit(node);
  }
  return circles;
}

}  // namespace structure
