#include "scene_statics.h"

#include <regex>
#include <sstream>

namespace structure {

namespace {

// A static handle whose name says it is the one instance: instance, Instance, _Instance, m_Instance.
const std::regex kPublishedInstance(R"(\bstatic\b[^;(]*\bRef\s*<[^;]*>\s*(m_|_)?[iI]nstance\s*[;={])");
const std::regex kLevelStatic(R"(\bLevel\s*::\s*(Current|SetCurrent)\s*\()");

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
      if (std::regex_search(code, kPublishedInstance)) {
        faults.push_back(where + " publishes an instance in a static; offer it as a scene service (scene->Provide(*this)) and let others ask Service<T>()");
      }
      if (std::regex_search(code, kLevelStatic)) {
        faults.push_back(where + " reaches the level through a static; ask the scene: Service<Level>()");
      }
    }
  }
  return faults;
}

}  // namespace structure
