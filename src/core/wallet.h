#pragma once
// The player's coins as they hear the game: every kill, in every scene, pays kCoinsPerKill, with or
// without a level to count it. The runner opens the wallet once, before the first scene.
namespace wallet {

inline constexpr int kCoinsPerKill = 30;

void HearKills();  // once per process; later calls do nothing

}  // namespace wallet
