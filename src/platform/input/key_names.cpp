/*
 * Decides whether a string names a key by trying a single character first, then a function key or
 * keypad name, then an entry of a fixed list. Matching is exact, so case and spacing count.
 */
#include "platform/input/key_names.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {
constexpr std::string_view kNamedKeys[] = {
    "Space",     "Return",    "Escape",   "Tab",       "Backspace", "Delete",    "Insert",    "Home",
    "End",       "PageUp",    "PageDown", "Up",        "Down",      "Left",      "Right",     "Left Shift",
    "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt", "Left GUI", "Right GUI", "CapsLock",
    "Numlock",   "ScrollLock", "PrintScreen", "Pause", "Menu", "Application",
};

bool IsFunctionKey(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return false;
  const std::string digits(name.substr(1));
  // The digits are checked before std::stoi, which would throw on "Fx". A leading zero is refused
  // too, so "F5" passes and "F05" does not.
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return false;
  const int n = std::stoi(digits);
  return n >= 1 && n <= 24;
}

// One character in UTF-8: a key of a keyboard beyond ASCII ("Ä", "É") is named by its letter.
bool IsOneCharacter(std::string_view name) {
  const auto lead = static_cast<unsigned char>(name[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 0;
  return length == name.size();
}
}  // namespace

bool IsKeyName(std::string_view name) {
  // IsOneCharacter reads name[0], so an empty name has to leave first.
  if (name.empty()) return false;
  if (IsOneCharacter(name)) {
    const char c = name[0];
    // "A" passes and "a" does not; a blank is refused as well, since that key goes by "Space".
    return static_cast<unsigned char>(c) >= 0x80 || (c > ' ' && c <= '~' && !(c >= 'a' && c <= 'z'));
  }
  return IsFunctionKey(name) || name.starts_with("Keypad ") ||
         std::find(std::begin(kNamedKeys), std::end(kNamedKeys), name) != std::end(kNamedKeys);
}
