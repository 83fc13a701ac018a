/*
 * Keeps the player's progress in PlayerPrefs. Counters are read through Count, and those that grow
 * go through AddTo, which reads, adds, limits and stores in one call. First-use counters take the
 * same path under a key from ModeKey, so the mode number must be set before they are touched. The
 * coin writers store first and then call wallet::BalanceChanged, so a listener that reads the
 * balance finds the new one.
 */
#include "core/pref_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <string_view>

#include "core/powers.h"
#include "core/wallet.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

// In mode 2, "FirstUseRocket" gives "FirstUseRocket2". The returned reference stays valid as more
// keys are added, because a std::map never moves its elements.
const std::string& PrefData::ModeKey(const char* baseKey) {
  static std::map<std::string, std::map<int, std::string>, std::less<>> keys;  // a handful of keys times the modes
  // The transparent std::less<> lets this lookup compare a string_view, so no std::string is built
  // when the key is already there.
  auto base = keys.find(std::string_view(baseKey));
  if (base == keys.end()) base = keys.emplace(baseKey, std::map<int, std::string>{}).first;
  auto key = base->second.find(modeNumber_);
  if (key == base->second.end()) key = base->second.emplace(modeNumber_, baseKey + std::to_string(modeNumber_)).first;
  return key->second;
}

namespace {
constexpr int kMax = std::numeric_limits<int>::max();

// A stored count the game can use: 0 or more (a negative balance or total is no progress the
// game can make, and reads as 0 with one warning naming the key).
int Count(const std::string& key) { return PlayerPrefs::GetInt(key, 0, 0, kMax); }
}  // namespace

int PrefData::AddTo(const std::string& key, int amount) {
  const int before = Count(key);
  // AddSaturated guards the upper end and max the lower: 30 coins with -50 added gives -20, which
  // is stored as 0.
  const int stored = std::max(0, AddSaturated(before, amount));
  // The sum is redone in 64 bits, where it cannot overflow; a difference from the stored value
  // means a limit was hit.
  if (static_cast<std::int64_t>(before) + amount != stored)
    Debug::LogWarning("PrefData: " + key + " would leave the range 0 to " + std::to_string(kMax) + "; kept at " +
                      std::to_string(stored));
  PlayerPrefs::SetInt(key, stored);
  return stored;
}

void PrefData::SetPlayerPos(const Transform* player) {
  // Returning here leaves both PlayerPosition and the stored floats as they were.
  if (player == nullptr) {
    Debug::LogWarning("PrefData.SetPlayerPos was given no transform; the saved position is unchanged");
    return;
  }
  PlayerPosition = player->position();
  PlayerPrefs::SetFloat(PlayerPosX, PlayerPosition.x);
  PlayerPrefs::SetFloat(PlayerPosY, PlayerPosition.y);
  PlayerPrefs::SetFloat(PlayerPosZ, PlayerPosition.z);
}

int PrefData::GetGameLaunch() { return Count(GameLaunch); }
// With false this only reads the count and writes nothing.
int PrefData::SetGameLaunch(bool Change) { return Change ? AddTo(GameLaunch, 1) : GetGameLaunch(); }

int PrefData::GetUseParachuteOneTime() { return Count(UseParachuteOneTime); }
int PrefData::SetUseParachuteOneTime() { return AddTo(UseParachuteOneTime, 1); }

int PrefData::GetCoins() { return Count(Coins); }
int PrefData::AddCoins(int amount) {
  // The balance is taken before the listeners run, so coins that a listener adds itself are not in
  // the returned value.
  const int balance = AddTo(Coins, amount);
  wallet::BalanceChanged();
  return balance;
}

// Replaces the balance, where AddCoins adds to it.
int PrefData::SetCoins(int amount) {
  PlayerPrefs::SetInt(Coins, amount);
  wallet::BalanceChanged();
  return amount;
}

// A rank beyond the last power, or below the first, names no row of the progression.
int PrefData::GetPlayerRank() { return PlayerPrefs::GetInt(PlayerRank, 0, 0, static_cast<int>(powers::kPowers.size())); }
// RankNum is a step, not the new rank: at rank 2, passing 1 stores 3.
int PrefData::SetPlayerRank(int RankNum) {
  const int rank = AddSaturated(GetPlayerRank(), RankNum);
  PlayerPrefs::SetInt(PlayerRank, rank);
  return rank;
}

int PrefData::GetEnemykillData() { return Count(EnemykillData); }
// KillData must be the whole total, since nothing is added to the stored one.
int PrefData::SetEnemykillData(int KillData) {
  PlayerPrefs::SetInt(EnemykillData, KillData);
  return KillData;
}

int PrefData::GetUserScore() { return Count(UserScore); }
int PrefData::SetUserScore(int Score) { return AddTo(UserScore, Score); }

int PrefData::GetFirstUse(const char* baseKey) { return Count(ModeKey(baseKey)); }
// Score is the number of uses to add, and the new count for this mode is returned.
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
