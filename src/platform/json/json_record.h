#pragma once
// JSON records: a record lists its fields once, in order, through
//   template <class V> void Fields(V&& field) { field("Name", Name); ... }
// ToJson writes them in that order; FromJsonOverwrite sets only the fields present in the text and
// leaves the others as they were. A text that does not parse, or a field of the wrong type, is an
// error value and leaves the record untouched.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

using Json = nlohmann::ordered_json;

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
template <class T>
bool Fits(const Json& value) {
  if constexpr (std::is_same_v<T, bool>) return value.is_boolean();
  else if constexpr (std::is_integral_v<T>) return value.is_number_integer();
  else if constexpr (std::is_floating_point_v<T>) return value.is_number();
  else if constexpr (std::is_same_v<T, std::string>) return value.is_string();
  else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    if (!value.is_array()) return false;
    for (const auto& item : value) if (!item.is_string()) return false;
    return true;
  } else return false;
}
}  // namespace json_record_detail

template <class Record>
std::optional<JsonError> FromJsonOverwrite(const Json& object, Record& record) {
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
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return JsonError{"the text is not valid JSON"};
  return FromJsonOverwrite(parsed, record);
}
