#include "scene_statics.h"

#include <cctype>
#include <sstream>

namespace structure {

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::size_t SkipBlanks(const std::string& code, std::size_t at) {
  while (at < code.size() && (code[at] == ' ' || code[at] == '\t')) ++at;
  return at;
}

std::string WordAt(const std::string& code, std::size_t at) {
  std::size_t end = at;
  while (end < code.size() && IsWordChar(code[end])) ++end;
  return code.substr(at, end - at);
}

// Each place the whole word stands in the code.
template <class Visit>
bool AnyWord(const std::string& code, const std::string& word, const Visit& visit) {
  for (std::size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    if ((at > 0 && IsWordChar(code[at - 1])) || (end < code.size() && IsWordChar(code[end]))) continue;
    if (visit(end)) return true;
  }
  return false;
}

// `static ... Ref<...> instance;` (or Instance, _Instance, m_Instance), initialised or not: a handle
// whose name says it is the one instance. A function returning a handle is not one.
bool PublishesAnInstance(const std::string& code) {
  return AnyWord(code, "static", [&](std::size_t from) {
    const std::size_t statement = code.find_first_of(";(", from);
    const std::string declaration = code.substr(from, statement == std::string::npos ? std::string::npos : statement - from + 1);
    return AnyWord(declaration, "Ref", [&](std::size_t at) {
      at = SkipBlanks(declaration, at);
      if (at >= declaration.size() || declaration[at] != '<') return false;
      for (int depth = 0; at < declaration.size(); ++at) {
        depth += declaration[at] == '<' ? 1 : declaration[at] == '>' ? -1 : 0;
        if (depth == 0) break;
      }
      at = SkipBlanks(declaration, at + 1);
      const std::string name = WordAt(declaration, at);
      if (name != "instance" && name != "Instance" && name != "_Instance" && name != "m_Instance") return false;
      const std::size_t after = SkipBlanks(declaration, at + name.size());
      return after < declaration.size() && (declaration[after] == ';' || declaration[after] == '=' || declaration[after] == '{');
    });
  });
}

// `Level::Current(` or `Level::SetCurrent(`.
bool ReachesTheLevelThroughAStatic(const std::string& code) {
  return AnyWord(code, "Level", [&](std::size_t at) {
    at = SkipBlanks(code, at);
    if (code.compare(at, 2, "::") != 0) return false;
    at = SkipBlanks(code, at + 2);
    const std::string name = WordAt(code, at);
    if (name != "Current" && name != "SetCurrent") return false;
    const std::size_t after = SkipBlanks(code, at + name.size());
    return after < code.size() && code[after] == '(';
  });
}

}  // namespace

std::vector<std::string> SceneStatics(const SourceFiles& files, const std::map<std::string, std::string>& allowed) {
  std::vector<std::string> faults;
  for (const auto& [file, text] : files) {
    if (allowed.count(file) != 0) continue;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      const std::string code = CodeOf(line);
      const std::string where = file + ":" + std::to_string(number);
      if (PublishesAnInstance(code)) {
        faults.push_back(where + " publishes an instance in a static; offer it as a scene service (scene->Provide(*this)) and let others ask Service<T>()");
      }
      if (ReachesTheLevelThroughAStatic(code)) {
        faults.push_back(where + " reaches the level through a static; ask the scene: Service<Level>()");
      }
    }
  }
  return faults;
}

}  // namespace structure
