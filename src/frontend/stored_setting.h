#pragma once
// Reading the settings panel's stored values back at a start. A value the settings never write
// (a switch other than 0 or 1, a number out of its range or of another kind) is reported with the
// key and the value the game uses instead, and the game goes on with that.
#include <string>

namespace stored_setting {
// 1 on, 0 off; fallback when absent or not 0 or 1.
bool Switch(const char* key, bool fallback, const std::string& owner);
// A float (or an integer: a --pref of "1" is stored as one) from min to max; fallback otherwise.
float Number(const char* key, float min, float max, float fallback, const std::string& owner);
}  // namespace stored_setting
