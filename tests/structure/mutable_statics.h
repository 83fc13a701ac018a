#pragma once
// Finds the state a process holds outside any object: static data members that are not constant,
// variables at namespace scope (named or not) that are not constant, and static locals of
// functions. The world's state belongs to an object that one owner builds and destroys; what
// stays process-wide is listed, with its reason, where the check runs.
#include <string>
#include <vector>

#include "include_layers.h"

namespace structure {

struct MutableStatic {
  std::string file;
  int line = 0;
  std::string name;  // the variable's name
  std::string kind;  // "static member", "file scope", "function static"
};

// Every mutable static of the files, in file and line order. Comments, strings and preprocessor
// lines are not read; constexpr and const variables, functions, types and out-of-class definitions
// of members already counted at their declaration are not state.
std::vector<MutableStatic> MutableStatics(const SourceFiles& files);

}  // namespace structure
