/*
 * Reads and writes the player's progress through PlayerPrefs. Most setters pass through AddTo, so
 * their argument is an amount to add and their result the new total. The first-use counters also
 * pass through ModeKey, which picks the key for the current mode, so ModeNumber must be set before
 * they are used.
 */
#include "core/pref_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string_view>

#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

// In mode 1, "FirstUseRocket" becomes "FirstUseRocket1". The returned reference stays valid as
// more keys are added, because a std::map does not move its elements. The cache is a plain static
// without a lock, so calls must not overlap on different threads.
const std::string& PrefData::ModeKey(const char* baseKey) {
  static std::map<std::string, std::map<int, std::string>, std::less<>> keys;  // a handful of keys times the modes
  auto base = keys.find(std::string_view(baseKey));
  if (base == keys.end()) base = keys.emplace(baseKey, std::map<int, std::string>{}).first;
  auto key = base->second.find(modeNumber_);
  if (key == base->second.end()) key = base->second.emplace(modeNumber_, baseKey + std::to_string(modeNumber_)).first;
  return key->second;
}

int PrefData::AddTo(const std::string& key, int amount) {
  // Summed in 64 bits so the overflow can be seen: 2147483000 plus 1000 is 2147484000, which is
  // stored as 2147483647. A negative amount subtracts, and nothing stops the total at zero.
  const std::int64_t sum = static_cast<std::int64_t>(PlayerPrefs::GetInt(key)) + amount;
  const int stored = static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (stored != sum) Debug::LogWarning("PrefData: " + key + " would leave the 32-bit range; kept at " + std::to_string(stored));
  PlayerPrefs::SetInt(key, stored);
  return stored;
}

void PrefData::SetPlayerPos(const Transform* player) {
  if (player == nullptr) {
    Debug::LogWarning("PrefData.SetPlayerPos was given no transform; the saved position is unchanged");
    return;
  }
  // The in-memory copy and the three stored floats are updated together; a null player leaves both
  // as they were.
  PlayerPosition = player->position();
  PlayerPrefs::SetFloat(PlayerPosX, PlayerPosition.x);
  PlayerPrefs::SetFloat(PlayerPosY, PlayerPosition.y);
  PlayerPrefs::SetFloat(PlayerPosZ, PlayerPosition.z);
}

int PrefData::GetGameLaunch() { return PlayerPrefs::GetInt(GameLaunch); }
// With Change false this only reads the count and writes nothing.
int PrefData::SetGameLaunch(bool Change) { return Change ? AddTo(GameLaunch, 1) : GetGameLaunch(); }

int PrefData::GetUseParachuteOneTime() { return PlayerPrefs::GetInt(UseParachuteOneTime); }
int PrefData::SetUseParachuteOneTime() { return AddTo(UseParachuteOneTime, 1); }

int PrefData::GetCoins() { return PlayerPrefs::GetInt(Coins); }
int PrefData::SetCoins(int Amount, bool Add) {
  // Counted on both paths, even when the balance stays the same, so a reader comparing counts may
  // refresh needlessly but does not miss a call.
  ++coinWrites;
  if (Add) return AddTo(Coins, Amount);
  // With Add false, Amount replaces the balance, without the range handling of AddTo.
  PlayerPrefs::SetInt(Coins, Amount);
  return Amount;
}

int PrefData::GetPlayerRank() { return PlayerPrefs::GetInt(PlayerRank); }
// RankNum is a step, not the new rank: at rank 3, passing 1 stores 4.
int PrefData::SetPlayerRank(int RankNum) { return AddTo(PlayerRank, RankNum); }

int PrefData::GetEnemykillData() { return PlayerPrefs::GetInt(EnemykillData); }
// Unlike the counters around it, this overwrites, so callers must pass the whole total and not the
// latest kills.
int PrefData::SetEnemykillData(int KillData) {
  PlayerPrefs::SetInt(EnemykillData, KillData);
  return KillData;
}

int PrefData::GetUserScore() { return PlayerPrefs::GetInt(UserScore); }
int PrefData::SetUserScore(int Score) { return AddTo(UserScore, Score); }

int PrefData::GetFirstUse(const char* baseKey) { return PlayerPrefs::GetInt(ModeKey(baseKey)); }
// Score is added to the current mode's count; the named pairs below are shorthands for this pair
// with a fixed base key.
int PrefData::SetFirstUse(const char* baseKey, int Score) { return AddTo(ModeKey(baseKey), Score); }
int PrefData::GetFirstUseRocket() { return GetFirstUse(FirstUseRocket); }
int PrefData::SetFirstUseRocket(int Score) { return SetFirstUse(FirstUseRocket, Score); }
int PrefData::GetFirstHighJump() { return GetFirstUse(FirstUseHighJump); }
int PrefData::SetFirstHighJump(int Score) { return SetFirstUse(FirstUseHighJump, Score); }
int PrefData::GetFirstFlashRun() { return GetFirstUse(FirstUseFlashRun); }
int PrefData::SetFirstFlashRun(int Score) { return SetFirstUse(FirstUseFlashRun, Score); }
int PrefData::GetFirstHulkPower() { return GetFirstUse(FirstUseHulkPower); }
int PrefData::SetFirstHulkPower(int Score) { return SetFirstUse(FirstUseHulkPower, Score); }
int PrefData::GetFirstTearPower() { return GetFirstUse(FirstUseTearPower); }
int PrefData::SetFirstTearPower(int Score) { return SetFirstUse(FirstUseTearPower, Score); }
