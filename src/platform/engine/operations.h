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

#include <nlohmann/json.hpp>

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
  static void Bind(SceneEvent& event, C* target, R (C::*member)(A...), Json args = Json::array());
  // The name a member was registered under, or null.
  template <class C, class R, class... A>
  static const char* NameOf(R (C::*member)(A...));

 private:
  static std::unordered_map<std::string, std::unordered_map<std::string, Op>>& Table();
  static void BindByName(SceneEvent& event, Component* target, const std::string& name, Json args);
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
};

template <class T>
std::decay_t<T> Operations::Arg(const Json& args, std::size_t index) {
  using V = std::decay_t<T>;
  if (index >= args.size()) throw std::invalid_argument("missing argument " + std::to_string(index + 1));
  const Json& value = args[index];
  if constexpr (std::is_same_v<V, bool>) {
    if (!value.is_boolean()) throw std::invalid_argument("argument " + std::to_string(index + 1) + " must be a boolean");
  } else if constexpr (std::is_integral_v<V>) {
    // Only a whole number the parameter can hold: 2.7 or 4294967296 is a mistake in the script.
    const std::string where = "argument " + std::to_string(index + 1);
    if (!value.is_number()) throw std::invalid_argument(where + " must be a number");
    const bool whole = !value.is_number_float() || std::trunc(value.get<double>()) == value.get<double>();
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<V>::max())
                                                 : value.get<double>() >= double(std::numeric_limits<V>::min()) &&
                                                       value.get<double>() <= double(std::numeric_limits<V>::max());
    if (!whole || !fits)
      throw std::invalid_argument(where + " must be a whole number from " + std::to_string(std::numeric_limits<V>::min()) +
                                  " to " + std::to_string(std::numeric_limits<V>::max()) + ", got " + value.dump());
    if (value.is_number_float()) return static_cast<V>(value.get<double>());
  } else if constexpr (std::is_floating_point_v<V>) {
    if (!value.is_number()) throw std::invalid_argument("argument " + std::to_string(index + 1) + " must be a number");
    if (!(std::fabs(value.get<double>()) <= double(std::numeric_limits<V>::max())))
      throw std::invalid_argument("argument " + std::to_string(index + 1) + " is out of range, got " + value.dump());
  } else if constexpr (std::is_same_v<V, std::string>) {
    if (!value.is_string()) throw std::invalid_argument("argument " + std::to_string(index + 1) + " must be a string");
  }
  return value.get<V>();
}

template <class C, class R, class... A>
void Operations::Add(const char* name, R (C::*method)(A...)) {
  if (NameOf(method) == nullptr) Members<C, R, A...>().emplace_back(method, name);
  Table()[C::kTypeName][name] = [method](Component& target, const Json& args) {
    if (args.size() != sizeof...(A))
      throw std::invalid_argument("takes " + std::to_string(sizeof...(A)) + " arguments, got " + std::to_string(args.size()));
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
void Operations::Bind(SceneEvent& event, C* target, R (C::*member)(A...), Json args) {
  const char* name = NameOf(member);
  if (name == nullptr) {
    ReportUnregistered(C::kTypeName);
    return;
  }
  BindByName(event, target, name, std::move(args));
}
