#pragma once
// Names that come from scenes and buttons (sounds, music, powers, player models) are compared
// after lower-casing, so "Gameplaymusic" and "LASER" still match. The names are plain ASCII.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

inline std::string ToLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}
