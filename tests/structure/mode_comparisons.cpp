#include "mode_comparisons.h"

#include <cctype>
#include <sstream>

namespace structure {

namespace {

// What holds a mode: the mode itself, the stored mode number, a mode turned into its number, a
// helper that hands the mode out (`Mode()`).
const char* const kModeWords[] = {"ModeIndex", "ModeNumber", "Number", "Mode"};
const char* const kComparisons[] = {"==", "!=", "<=", ">=", "<", ">"};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::size_t SkipBlanks(const std::string& code, std::size_t at) {
  while (at < code.size() && (code[at] == ' ' || code[at] == '\t')) ++at;
  return at;
}

// A comparison operator at `at` (not a shift, an arrow or a template's bracket pair); its length.
std::size_t ComparisonAt(const std::string& code, std::size_t at) {
  for (const char* op : kComparisons) {
    const std::string symbol = op;
    if (code.compare(at, symbol.size(), symbol) != 0) continue;
    const char after = at + symbol.size() < code.size() ? code[at + symbol.size()] : ' ';
    const char before = at > 0 ? code[at - 1] : ' ';
    if (after == '<' || after == '>' || after == '=' || before == '<' || before == '>' || before == '-' || before == '=' || before == '!') continue;
    return symbol.size();
  }
  return 0;
}

bool NumberAt(const std::string& code, std::size_t at) {
  if (at < code.size() && (code[at] == '-' || code[at] == '+')) at = SkipBlanks(code, at + 1);
  return at < code.size() && std::isdigit(static_cast<unsigned char>(code[at])) != 0;
}

// After the mode word at `end`: its call's arguments and the parentheses round it, then `op number`.
bool ComparedAfter(const std::string& code, std::size_t end) {
  std::size_t at = SkipBlanks(code, end);
  if (at < code.size() && code[at] == '(') {
    for (int depth = 0; at < code.size(); ++at) {
      depth += code[at] == '(' ? 1 : code[at] == ')' ? -1 : 0;
      if (depth == 0) break;
    }
    ++at;
  }
  while ((at = SkipBlanks(code, at)) < code.size() && code[at] == ')') ++at;
  const std::size_t op = ComparisonAt(code, at);
  return op != 0 && NumberAt(code, SkipBlanks(code, at + op));
}

// Before the mode word at `start`: its qualifiers, a cast and opening parentheses, then `number op`.
bool ComparedBefore(const std::string& code, std::size_t start) {
  std::size_t at = start;
  while (at > 0 && (IsWordChar(code[at - 1]) || code[at - 1] == ':')) --at;
  while (at > 0) {
    const char c = code[at - 1];
    if (c == ' ' || c == '\t' || c == '(') {
      --at;
    } else if (const std::size_t cast = code.rfind("static_cast<", at - 1); c == '>' && cast != std::string::npos) {
      at = cast;
    } else {
      break;
    }
  }
  for (std::size_t length = 1; length <= 2 && length <= at; ++length) {
    if (ComparisonAt(code, at - length) != length) continue;
    std::size_t number = at - length;
    while (number > 0 && (code[number - 1] == ' ' || code[number - 1] == '\t')) --number;
    std::size_t first = number;
    while (first > 0 && (IsWordChar(code[first - 1]) || code[first - 1] == '.')) --first;
    return first < number && std::isdigit(static_cast<unsigned char>(code[first])) != 0;
  }
  return false;
}

bool ComparesAModeWithANumber(const std::string& code) {
  for (const char* word : kModeWords) {
    const std::string name = word;
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
      const std::size_t end = at + name.size();
      if ((at > 0 && IsWordChar(code[at - 1])) || (end < code.size() && IsWordChar(code[end]))) continue;
      if (name == "Number" && (at < 10 || code.compare(at - 10, 10, "GameMode::") != 0)) continue;  // no other Number
      if (name == "Mode" && code.compare(SkipBlanks(code, end), 2, "()") != 0) continue;  // the type's name is no mode
      if (ComparedAfter(code, end) || ComparedBefore(code, at)) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<std::string> ModesComparedWithNumbers(const SourceFiles& files) {
  std::vector<std::string> faults;
  for (const auto& [file, text] : files) {
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      if (ComparesAModeWithANumber(CodeOf(line))) {
        faults.push_back(file + ":" + std::to_string(number) + " compares a mode with a number; ask it by name, as GameMode::Is(GameMode::Mode::Story) does");
      }
    }
  }
  return faults;
}

}  // namespace structure
