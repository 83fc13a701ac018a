/*
 * Keeps a table of callable operations by class and name, checks their JSON arguments, and runs
 * them directly or from scene events. Call looks the operation up, finds a live component to run
 * it on and returns failures as text. BindByName looks it up once, at binding time, and leaves a
 * listener that logs its failures instead. The argument readers throw std::invalid_argument with
 * only the tail of a message; the caller that catches it puts class and operation name in front.
 */
#include "platform/engine/operations.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/log/debug.h"

namespace {

// Indexes count from 0 but messages count from 1: index 0 reads "argument 1".
std::string Where(std::size_t index) { return "argument " + std::to_string(index + 1); }

// The argument at index, which must be there.
const Json& ArgAt(const Json& args, std::size_t index) {
  if (index >= args.size()) throw std::invalid_argument("missing argument " + std::to_string(index + 1));
  return args[index];
}

// A number the parameter's type can hold.
template <class V>
V NumberArg(const Json& args, std::size_t index) {
  const Json& value = ArgAt(args, index);
  if (!value.is_number()) throw std::invalid_argument(Where(index) + " must be a number");
  // Written as a negated <= so that NaN, which fails every comparison, is refused too. For a
  // float, 1e39 is refused here rather than turning into infinity.
  if (!(std::fabs(value.get<double>()) <= double(std::numeric_limits<V>::max())))
    throw std::invalid_argument(Where(index) + " is out of range, got " + value.dump());
  return value.get<V>();
}

}  // namespace

std::size_t Operations::ArgCount(const Json& args) { return args.size(); }

const Json& Operations::NoArgs() {
  static const Json none = Json::array();
  return none;
}

bool Operations::BoolArg(const Json& args, std::size_t index) {
  const Json& value = ArgAt(args, index);
  // Nothing is converted: a 1 or the text "true" is refused.
  if (!value.is_boolean()) throw std::invalid_argument(Where(index) + " must be a boolean");
  return value.get<bool>();
}

long long Operations::WholeArg(const Json& args, std::size_t index, long long min, unsigned long long max) {
  const Json& value = ArgAt(args, index);
  const std::string where = Where(index);
  if (!value.is_number()) throw std::invalid_argument(where + " must be a number");
  // A float without a fraction counts as whole, so 3.0 passes as 3 while 2.7 does not.
  const bool whole = !value.is_number_float() || std::trunc(value.get<double>()) == value.get<double>();
  // Unsigned values are compared as integers, because large ones would lose digits as doubles; the
  // others, negatives among them, are compared as doubles.
  const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(max)
                                               : value.get<double>() >= double(min) && value.get<double>() <= double(max);
  if (!whole || !fits)
    throw std::invalid_argument(where + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                                ", got " + value.dump());
  if (value.is_number_float()) return static_cast<long long>(value.get<double>());
  return value.get<long long>();
}

float Operations::FloatArg(const Json& args, std::size_t index) { return NumberArg<float>(args, index); }

double Operations::DoubleArg(const Json& args, std::size_t index) { return NumberArg<double>(args, index); }

std::string Operations::StringArg(const Json& args, std::size_t index) {
  const Json& value = ArgAt(args, index);
  if (!value.is_string()) throw std::invalid_argument(Where(index) + " must be a string");
  return value.get<std::string>();
}

std::unordered_map<std::string, std::unordered_map<std::string, Operations::Op>>& Operations::Table() {
  // Built on the first call, so registration works whichever code reaches it first.
  static std::unordered_map<std::string, std::unordered_map<std::string, Op>> table;
  return table;
}

// The pointer stays good while more operations are added: an unordered_map does not move its
// elements when it grows. Listeners made by BindByName rely on this.
const Operations::Op* Operations::Find(const std::string& className, const std::string& name) {
  auto cls = Table().find(className);
  if (cls == Table().end()) return nullptr;
  auto op = cls->second.find(name);
  return op == cls->second.end() ? nullptr : &op->second;
}

bool Operations::HasClass(const std::string& className) { return Table().count(className) > 0; }

// The active scene is searched before the persistent one, following the order of LoadedScenes.
Component* Operations::FindTarget(const std::string& className) {
  for (Scene* scene : SceneManager::LoadedScenes()) {
    for (const auto& object : scene->objects()) {
      for (const auto& c : object->components()) {
        if (c->isActiveAndEnabled() && className == c->TypeName()) return c.get();
      }
    }
  }
  return nullptr;
}

std::optional<std::string> Operations::Call(const std::string& className, const std::string& name, const Json& args) {
  const Op* op = Find(className, name);
  if (op == nullptr) {
    // The two texts tell a misspelt operation from a class that registered nothing.
    return HasClass(className) ? "unknown operation " + className + "." + name : "unknown class " + className;
  }
  Component* target = FindTarget(className);
  if (target == nullptr) return "no active " + className + " in the loaded scenes";
  try {
    (*op)(*target, args);
  } catch (const std::invalid_argument& e) {
    // An operation's own std::invalid_argument ends up here as well; other exceptions pass through
    // to the caller.
    return className + "." + name + " " + e.what();
  }
  return std::nullopt;
}

void Operations::ReportUnregistered(const char* className) {
  Debug::LogError(std::string("Scene binding to an operation of ") + className +
                  " that is not registered: add it with Operations::Add where the class registers its operations");
}

void Operations::BindByName(SceneEvent& event, Component* target, const std::string& name, const Json& args) {
  const Op* op = Find(target->TypeName(), name);
  if (op == nullptr) {
    Debug::LogError(std::string("Scene binding to unknown operation ") + target->TypeName() + "." + name);
    return;
  }
  Ref<Component> handle(target);
  // Arguments and name are copied into the listener, which outlives this call; the component is
  // held by a handle that does not own it.
  event.AddListener([handle, op, args, name] {
    if (!handle) return;  // the target left with its scene
    try {
      (*op)(*handle.get(), args);
    } catch (const std::invalid_argument& e) {
      Debug::LogError(std::string("Scene binding ") + handle->TypeName() + "." + name + " " + e.what());
    }
  });
}
