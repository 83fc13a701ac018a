#pragma once
// The public operations of the game's components, by class and operation name: what the scenes
// bind to buttons and scene events, and what input scripts call. Arguments are JSON booleans,
// numbers and strings; an operation that returns a timed sequence has it started on its component.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/scene_event.h"
#include "platform/log/event_trace.h"

class Operations {
 public:
  using Op = std::function<void(Component&, const Json& args)>;  // throws std::invalid_argument

  template <class C, class R, class... A>
  static void Add(const char* name, R (C::*method)(A...));

  static const Op* Find(const std::string& className, const std::string& name);
  static bool HasClass(const std::string& className);
  // The first active and enabled component of that class in the loaded scenes.
  static Component* FindTarget(const std::string& className);
  // Calls the operation on its target; returns an error text when it cannot.
  static std::optional<std::string> Call(const std::string& className, const std::string& name, const Json& args);
  // Binds a scene event (a button's click) to a registered operation of a component, named by its
  // member, so that a misspelt operation does not compile. A member that was never registered
  // binds nothing and logs an error naming it.
  template <class C, class R, class... A>
  static void Bind(SceneEvent& event, C* target, R (C::*member)(A...), const Json& args);
  template <class C, class R, class... A>
  static void Bind(SceneEvent& event, C* target, R (C::*member)(A...)) { Bind(event, target, member, NoArgs()); }
  // The name a member was registered under, or null.
  template <class C, class R, class... A>
  static const char* NameOf(R (C::*member)(A...));

 private:
  static std::unordered_map<std::string, std::unordered_map<std::string, Op>>& Table();
  static void BindByName(SceneEvent& event, Component* target, const std::string& name, const Json& args);
  static void ReportUnregistered(const char* className);

  // Every registered member of one class and signature, with its name: how a bound member finds
  // the operation scripts know it by. Member pointers compare only with their own type, hence one
  // list per signature.
  template <class C, class R, class... A>
  static std::vector<std::pair<R (C::*)(A...), std::string>>& Members() {
    static std::vector<std::pair<R (C::*)(A...), std::string>> members;
    return members;
  }

  template <class T>
  static std::decay_t<T> Arg(const Json& args, std::size_t index);
  // What Arg reads, out of line: the JSON library's templates stay in operations.cpp instead of
  // every component file that registers an operation. Each throws std::invalid_argument.
  static std::size_t ArgCount(const Json& args);
  static bool BoolArg(const Json& args, std::size_t index);
  // A whole number from min to max (2.7 or 4294967296 is a mistake in the script).
  static long long WholeArg(const Json& args, std::size_t index, long long min, unsigned long long max);
  static float FloatArg(const Json& args, std::size_t index);
  static double DoubleArg(const Json& args, std::size_t index);
  static std::string StringArg(const Json& args, std::size_t index);
  static const Json& NoArgs();  // an empty array
};

template <class T>
std::decay_t<T> Operations::Arg(const Json& args, std::size_t index) {
  using V = std::decay_t<T>;
  if constexpr (std::is_same_v<V, bool>) {
    return BoolArg(args, index);
  } else if constexpr (std::is_integral_v<V>) {
    static_assert(std::numeric_limits<V>::max() <= std::numeric_limits<long long>::max(),
                  "an operation's whole-number parameter must fit in a long long");
    return static_cast<V>(WholeArg(args, index, std::numeric_limits<V>::min(), std::numeric_limits<V>::max()));
  } else if constexpr (std::is_same_v<V, float>) {
    return FloatArg(args, index);
  } else if constexpr (std::is_same_v<V, double>) {
    return DoubleArg(args, index);
  } else {
    static_assert(std::is_same_v<V, std::string>, "an operation's parameters are booleans, numbers and strings");
    return StringArg(args, index);
  }
}

template <class C, class R, class... A>
void Operations::Add(const char* name, R (C::*method)(A...)) {
  if (NameOf(method) == nullptr) Members<C, R, A...>().emplace_back(method, name);
  Table()[C::kTypeName][name] = [method](Component& target, const Json& args) {
    if (ArgCount(args) != sizeof...(A))
      throw std::invalid_argument("takes " + std::to_string(sizeof...(A)) + " arguments, got " + std::to_string(ArgCount(args)));
    auto& self = static_cast<C&>(target);
    auto call = [&]<std::size_t... I>(std::index_sequence<I...>) -> R {
      return (self.*method)(Arg<A>(args, I)...);
    };
    if constexpr (std::is_same_v<R, Coroutine>) {
      self.StartCoroutine(call(std::index_sequence_for<A...>{}));
    } else {
      call(std::index_sequence_for<A...>{});
    }
  };
}

template <class C, class R, class... A>
const char* Operations::NameOf(R (C::*member)(A...)) {
  for (const auto& [registered, name] : Members<C, R, A...>()) {
    if (registered == member) return name.c_str();
  }
  return nullptr;
}

template <class C, class R, class... A>
void Operations::Bind(SceneEvent& event, C* target, R (C::*member)(A...), const Json& args) {
  const char* name = NameOf(member);
  if (name == nullptr) {
    ReportUnregistered(C::kTypeName);
    return;
  }
  BindByName(event, target, name, args);
}
