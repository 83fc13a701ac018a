#pragma once
// JSON records: a record lists its fields once, in order, through
//   template <class V> void Fields(V&& field) { field("Name", Name); ... }
// ToJson writes them in that order; FromJsonOverwrite sets only the fields present in the text and
// leaves the others as they were. A text that does not parse, or a field of the wrong type, is an
// error value and leaves the record untouched.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/json/json_text.h"

struct JsonError {
  std::string message;
};

template <class Record>
Json ToJsonValue(const Record& record) {
  Json out = Json::object();
  const_cast<Record&>(record).Fields([&out](const char* name, const auto& value) { out[name] = value; });
  return out;
}

template <class Record>
std::string ToJson(const Record& record, bool pretty = false) {
  return ToJsonValue(record).dump(pretty ? 4 : -1);
}

namespace json_record_detail {
// An integer out of the field's range would wrap silently: it is the wrong type too.
template <class T>
bool FitsInteger(const Json& value) {
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
  if (!value.is_number_integer()) return false;
  const auto v = value.get<std::int64_t>();
  if constexpr (std::is_unsigned_v<T>) return v >= 0 && static_cast<std::uint64_t>(v) <= std::numeric_limits<T>::max();
  else return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
}

template <class T>
bool Fits(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
  else if constexpr (std::is_integral_v<T>) return FitsInteger<T>(value);
  else if constexpr (std::is_floating_point_v<T>) return value.is_number();
  else if constexpr (std::is_same_v<T, std::string>) return value.is_string();
  else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    if (!value.is_array()) return false;
    for (const auto& item : value) if (!item.is_string()) return false;
    return true;
  } else {
    // Any other field type fits when the JSON library can convert the value to it.
    try {
      (void)value.get<T>();
      return true;
    } catch (const Json::exception&) {
      return false;
    }
  }
}
}  // namespace json_record_detail

// Takes exactly a parsed value: a plain Json parameter would also take strings by implicit
// conversion and make every call with a text ambiguous.
template <class Record, class Value>
  requires std::is_same_v<Value, Json>
std::optional<JsonError> FromJsonOverwrite(const Value& object, Record& record) {
  if (!object.is_object()) return JsonError{"expected a JSON object"};
  std::optional<JsonError> error;
  // Check every field first so that a bad field leaves the whole record as it was.
  record.Fields([&](const char* name, auto& value) {
    using T = std::decay_t<decltype(value)>;
    auto it = object.find(name);
    if (!error && it != object.end() && !json_record_detail::Fits<T>(*it))
      error = JsonError{std::string("field ") + name + " has the wrong type"};
  });
  if (error) return error;
  record.Fields([&](const char* name, auto& value) {
    using T = std::decay_t<decltype(value)>;
    auto it = object.find(name);
    if (it != object.end()) value = it->template get<T>();
  });
  return std::nullopt;
}

template <class Record>
std::optional<JsonError> FromJsonOverwrite(std::string_view text, Record& record) {
  Json parsed = ParseJson(text);
  if (parsed.is_discarded()) return JsonError{"the text is not valid JSON"};
  return FromJsonOverwrite(parsed, record);
}
