#pragma once
// Reading a JSON text that comes from outside the game (a script line, the remote configuration, the
// ad-demand profile, a stored record, a shipped asset). The JSON library copies, prints and
// compares values recursively, so a text nested tens of thousands deep would run the stack out
// long after it parsed; a text nested deeper than kMaxJsonDepth is therefore refused as malformed,
// before anything is built from it.
#include <nlohmann/json.hpp>
#include <string_view>

using Json = nlohmann::ordered_json;

// Far deeper than any text the game writes or ships, far shallower than what the stack can hold.
inline constexpr int kMaxJsonDepth = 64;

// Whether the arrays and objects of the text nest at most kMaxJsonDepth deep. Brackets inside
// strings do not count; a malformed text is left for the parser to refuse.
inline bool JsonNestsWithinLimit(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// The parsed text, or a discarded value (is_discarded()) when it does not parse or nests too deep:
// callers treat both as the same malformed input.
inline Json ParseJson(std::string_view text) {
  if (!JsonNestsWithinLimit(text)) return Json(Json::value_t::discarded);
  return Json::parse(text, nullptr, false);
}
