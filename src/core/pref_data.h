#pragma once
// The player's stored progress: the preference keys of the gameplay core and the operations that
// read and add to them. Counters are added to, never replaced (except the kill total, which is
// saved whole). The per-mode first-use keys append the current ModeNumber to their base key.
#include <string>

#include "platform/engine/math.h"

class Transform;

class PrefData {
 public:
  PrefData() = delete;

  static constexpr const char* PlayerPosX = "PlayerPosX";  // position at quit; written only
  static constexpr const char* PlayerPosY = "PlayerPosY";
  static constexpr const char* PlayerPosZ = "PlayerPosZ";
  static constexpr const char* GameLaunch = "GameLaunch";  // completed parachute starts
  static constexpr const char* UseParachuteOneTime = "OpenParachute";
  static constexpr const char* Coins = "Coins";
  static constexpr const char* PlayerRank = "PlayerRank";  // powers earned through kill targets
  static constexpr const char* EnemykillData = "EnemykillData";  // lifetime kills, as last saved
  static constexpr const char* UserScore = "UserScore";
  // First-use counters, base keys (+ mode number).
  static constexpr const char* FirstUseRocket = "FirstUseRocket";
  static constexpr const char* FirstUseHighJump = "FirstUseHighJump";
  static constexpr const char* FirstUseFlashRun = "FirstUseGrappling";  // the stored text differs from the field name
  static constexpr const char* FirstUseHulkPower = "FirstUseHulkPower";
  static constexpr const char* FirstUseTearPower = "FirstUseTearPower";

  static inline Vector3 PlayerPosition{0, 0, 0};  // last position passed to SetPlayerPos

  // The mode being played, copied from the mode selection at level start. Not stored.
  static int ModeNumber() { return modeNumber_; }
  static void ModeNumber(int mode) { modeNumber_ = mode; }

  static void SetPlayerPos(const Transform* player);
  static int GetGameLaunch();
  static int SetGameLaunch(bool Change);
  static int GetUseParachuteOneTime();
  static int SetUseParachuteOneTime();
  static int GetCoins();
  static int AddCoins(int amount);  // the balance after adding (a negative amount spends)
  static int SetCoins(int amount);  // both tell the wallet's listeners (wallet::OnBalanceChanged)
  static int GetPlayerRank();
  static int SetPlayerRank(int RankNum);
  static int GetEnemykillData();
  static int SetEnemykillData(int KillData);
  static int GetUserScore();
  static int SetUserScore(int Score);

  // A power's uses in the current mode, by its first-use base key (powers::kPowers).
  static int GetFirstUse(const char* baseKey);
  static int SetFirstUse(const char* baseKey, int Score);
  static int GetFirstUseRocket();
  static int SetFirstUseRocket(int Score);
  static int GetFirstHighJump();
  static int SetFirstHighJump(int Score);
  static int GetFirstFlashRun();
  static int SetFirstFlashRun(int Score);
  static int GetFirstHulkPower();
  static int SetFirstHulkPower(int Score);
  static int GetFirstTearPower();
  static int SetFirstTearPower(int Score);

  // Base key + the decimal current ModeNumber, built once for each key and mode and kept: a
  // power's use reads its flag without allocating.
  static const std::string& ModeKey(const char* baseKey);
  // Adds to a stored counter and returns the new value; a sum past the 32-bit range stops at the
  // limit instead of wrapping into a wrong balance, and one below 0 stops at 0. The getters read a
  // stored count below 0 (and a rank outside 0 to 7), or a text where a number belongs, as 0, with
  // one warning naming the key.
  static int AddTo(const std::string& key, int amount);

 private:
  static inline int modeNumber_ = 0;
};
