/*
 * Reports the lines that keep or hand out an instance through a static, or reach the level through
 * one. SceneStatics reduces a line with CodeOf and runs four independent checks on it, so one line
 * can give more than one fault. The checks find their keyword through AnyWord, which calls a
 * visitor with the position just past a whole word; the visitor reads on from there and returns
 * true to accept the line. Each line is judged alone.
 */
#include "scene_statics.h"

#include <cctype>
#include <sstream>

namespace structure {

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Returns the length of the code when nothing but blanks is left, so callers compare the result
// with size() before they index.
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
    // An underscore is a word character, so static_cast does not count as static, nor instanceRoot
    // as instance.
    if ((at > 0 && IsWordChar(code[at - 1])) || (end < code.size() && IsWordChar(code[end]))) continue;
    // A refused place does not end the search; the next occurrence on the line is tried.
    if (visit(end)) return true;
  }
  return false;
}

bool IsInstanceName(const std::string& name) {
  return name == "instance" || name == "Instance" || name == "_Instance" || name == "m_Instance";
}

// `Ref<...> instance;` (or a unique_ptr or shared_ptr; named Instance, _Instance or m_Instance too),
// initialised or not: a handle whose name says it is the one instance. A function returning a
// handle is not one.
bool DeclaresAnInstanceHandle(const std::string& declaration) {
  for (const char* handle : {"Ref", "unique_ptr", "shared_ptr"}) {
    const bool found = AnyWord(declaration, handle, [&](std::size_t at) {
      at = SkipBlanks(declaration, at);
      if (at >= declaration.size() || declaration[at] != '<') return false;
      for (int depth = 0; at < declaration.size(); ++at) {
        // Nested brackets are counted so that the name is read after the outer one: in
        // Ref<Pool<T>> the depth runs 1, 2, 1, 0.
        depth += declaration[at] == '<' ? 1 : declaration[at] == '>' ? -1 : 0;
        if (depth == 0) break;
      }
      at = SkipBlanks(declaration, at + 1);
      const std::string name = WordAt(declaration, at);
      if (!IsInstanceName(name)) return false;
      const std::size_t after = SkipBlanks(declaration, at + name.size());
      // What follows the name tells a variable from a function: a parenthesis here means a
      // function that returns a handle, and it is refused.
      return after < declaration.size() && (declaration[after] == ';' || declaration[after] == '=' || declaration[after] == '{');
    });
    if (found) return true;
  }
  return false;
}

// A static handle to the one instance, or one at file scope (a declaration that starts the line:
// members are indented, a namespace's own variables are not).
bool PublishesAnInstance(const std::string& code) {
  const bool inStatic = AnyWord(code, "static", [&](std::size_t from) {
    // The text is cut just after the first semicolon or opening parenthesis. That keeps the
    // semicolon the handle check looks for, and leaves parameters out: in static void Set(Ref<A>
    // instance = {}) the handle is not read.
    const std::size_t statement = code.find_first_of(";(", from);
    return DeclaresAnInstanceHandle(code.substr(from, statement == std::string::npos ? std::string::npos : statement - from + 1));
  });
  return inStatic || (!code.empty() && code[0] != ' ' && code[0] != '\t' && DeclaresAnInstanceHandle(code));
}

// `static AdsRemoteSettings& Instance();`, `static AdsManager* Ads();`, `static T* InstanceFor(...)`:
// a static accessor that hands out the one instance, wherever it keeps it.
bool DeclaresAStaticAccessor(const std::string& code) {
  return AnyWord(code, "static", [&](std::size_t from) {
    std::size_t open = code.find('(', from);
    // A semicolon, brace or equals sign before the parenthesis means that it belongs to something
    // else, as in static int count = Count(1).
    if (open == std::string::npos || code.find_first_of(";{=", from) < open) return false;
    while (open > from && (code[open - 1] == ' ' || code[open - 1] == '\t')) --open;
    // The name is read backwards from the parenthesis, so the return type before it can have any
    // form.
    std::size_t start = open;
    while (start > from && IsWordChar(code[start - 1])) --start;
    const std::string name = code.substr(start, open - start);
    return name == "Instance" || name == "InstanceFor" || name == "Ads";
  });
}

// `Level::Current(` or `Level::SetCurrent(`.
bool ReachesTheLevelThroughAStatic(const std::string& code) {
  return AnyWord(code, "Level", [&](std::size_t at) {
    at = SkipBlanks(code, at);
    // The position may equal the length here; compare accepts that and reports a difference.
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
    // Only the path is looked up; the reason stored beside it is for readers of the list.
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
      if (DeclaresAStaticAccessor(code)) {
        faults.push_back(where + " hands out an instance through a static accessor; offer it as a scene service and let "
                                 "others ask Service<T>() (the ads manager: AdsOrWarn), or hand it to what is built with it");
      }
      if (AnyWord(code, "SingletonX", [](std::size_t) { return true; })) {
        faults.push_back(where + " names the generic cached singleton SingletonX; offer the component as a scene service instead");
      }
    }
  }
  return faults;
}

}  // namespace structure
