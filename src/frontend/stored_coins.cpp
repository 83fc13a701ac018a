/*
 * Reads the balance as an integer first and falls back to a decimal, then a text. Only a
 * successful recovery writes to the store.
 */
#include "frontend/stored_coins.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "core/pref_data.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {
constexpr int kNotAnInteger = INT_MIN;  // no balance the game can reach

// The whole number a stored decimal or text holds, if it holds one.
bool NumberIn(const std::string& key, int& value) {
  const float decimal = PlayerPrefs::GetFloat(key, NAN);
  if (!std::isnan(decimal)) {
    // As a float INT_MAX rounds up to 2147483648, so >= keeps out each value that would not fit an
    // int.
    if (std::fabs(decimal) >= static_cast<float>(INT_MAX)) return false;
    value = static_cast<int>(std::lround(decimal));
    return true;
  }
  const std::string text = PlayerPrefs::GetString(key);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits with an optional minus: "1500" passes, "1500x" stops early and
  // is refused.
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}
}  // namespace

int StoredCoins() {
  const std::string key = PrefData::Coins;
  // The impossible default tells "no integer here" apart from a real balance of 0.
  const int balance = PlayerPrefs::GetInt(key, kNotAnInteger);
  if (balance != kNotAnInteger) return balance;
  if (!PlayerPrefs::HasKey(key)) return 0;
  int recovered = 0;
  if (!NumberIn(key, recovered)) {
    Debug::LogError("The stored coin balance \"" + PlayerPrefs::GetString(key) +
                    "\" is not a number; it reads as 0 until coins are earned or spent");
    return 0;
  }
  Debug::LogWarning("The stored coin balance was not an integer; stored again as " + std::to_string(recovered));
  PlayerPrefs::SetInt(key, recovered);
  return recovered;
}
