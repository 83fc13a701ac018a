/*
 * Reads stored settings and gives the caller's fallback for a value that cannot be used, with a
 * warning unless the key is simply absent.
 */
#include "frontend/stored_setting.h"

#include <cmath>
#include <sstream>

#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

bool stored_setting::Switch(const char* key, bool fallback, const std::string& owner) {
  if (!PlayerPrefs::HasKey(key)) return fallback;
  const int value = PlayerPrefs::GetInt(key, -1);
  if (value == 0 || value == 1) return value == 1;
  Debug::LogWarning(owner + ": the stored " + key + " is not 0 or 1; it stays " + (fallback ? "on" : "off"));
  return fallback;
}

float stored_setting::Number(const char* key, float min, float max, float fallback, const std::string& owner) {
  if (!PlayerPrefs::HasKey(key)) return fallback;
  // Marks "no integer here": a volume stored as the integer 1 is taken as 1.0, and otherwise
  // GetFloat is tried.
  constexpr int kNotInt = -2147483647 - 1;
  const int integer = PlayerPrefs::GetInt(key, kNotInt);
  const float value = integer != kNotInt ? static_cast<float>(integer) : PlayerPrefs::GetFloat(key, NAN);
  // Both ends of the range are accepted; the NAN default fails isfinite and so ends in the
  // warning.
  if (std::isfinite(value) && value >= min && value <= max) return value;
  std::ostringstream line;
  line << owner << ": the stored " << key << " is not a number from " << min << " to " << max << "; " << fallback << " is used";
  Debug::LogWarning(line.str());
  return fallback;
}
