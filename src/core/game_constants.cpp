#include "core/game_constants.h"

#include <string>
#include <utility>

#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"

namespace {
// The stored index when it names an owned item (or none, for a pet), else the fallback.
int StoredChoice(const char* key, const char* prefix, int fallback, bool noneAllowed) {
  if (!PlayerPrefs::HasKey(key)) return fallback;
  const int index = PlayerPrefs::GetInt(key, fallback);
  if (index == fallback || (noneAllowed && index == -1) || GameConstants::Owned(prefix, index)) return index;
  Debug::LogWarning(std::string("GameConstants: the stored ") + key + " " + std::to_string(index) + " is not owned; " +
                    std::to_string(fallback) + " is used");
  return fallback;
}
}  // namespace

bool GameConstants::Owned(const char* prefix, int index) { return PlayerPrefs::GetString(prefix + std::to_string(index)) == "Unlock"; }

void GameConstants::LoadChoice() {
  PlayerNumber = selectedTexture = StoredChoice(ChosenPlayer, Player, 0, false);
  selectedHead = StoredChoice(ChosenHead, Player_Heads, 0, false);
  selectedPet = StoredChoice(ChosenPet, Player_Pets, 0, true);
}

// Only what changed is written: the garage confirms its choice on every visit.
void GameConstants::StoreChoice() {
  const std::pair<const char*, int> choice[] = {{ChosenPlayer, PlayerNumber}, {ChosenHead, selectedHead}, {ChosenPet, selectedPet}};
  for (const auto& [key, value] : choice) {
    if (!PlayerPrefs::HasKey(key) || PlayerPrefs::GetInt(key) != value) PlayerPrefs::SetInt(key, value);
  }
}
