#pragma once
// The garage's choices, and the key names of the garage, the first-play flow and the level
// counters.

class GameConstants {
 public:
  GameConstants() = delete;

  // Confirmed in the garage; read when a level loads. The garage also stores them (ChosenPlayer,
  // ChosenHead, ChosenPet), so the player's choice outlives the run: a hero bought and chosen is
  // the one the next launch shows and plays.
  static inline int selectedHead = 0;
  static inline int selectedTexture = 0;
  static inline int selectedPet = 0;
  static inline int PlayerNumber = 0;  // the playable character

  static constexpr const char* ChosenPlayer = "ChosenPlayer";  // integer: the character index
  static constexpr const char* ChosenHead = "ChosenHead";      // integer: the head index
  static constexpr const char* ChosenPet = "ChosenPet";        // integer: the pet index, -1 for none
  // Reads the stored choice into the fields above; a choice never stored, or one not owned (with a
  // warning), is item 0 of its list, as before any choice (pet 0 shows only once it is owned).
  static void LoadChoice();
  static void StoreChoice();
  // Item index of a list is owned when "Unlock" is stored under prefix + index.
  static bool Owned(const char* prefix, int index);

  // "" never played, "ok" first play under way, "played" tutorial's five kills done.
  static constexpr const char* First_Time = "First_Time";
  // Unlock key prefixes: prefix + decimal index, value "Unlock" when unlocked.
  static constexpr const char* Player_Heads = "Player_Heads";
  static constexpr const char* Player_Textures = "Player_Textures";
  static constexpr const char* Player_Pets = "Player_Pets";
  static constexpr const char* Player = "Player";
  // Integer counters, one added per event.
  static constexpr const char* OpenWorldLevels = "OpenWorldLevels";  // levels started in mode 0
  static constexpr const char* StoryModeLevels = "StoryModeLevels";  // levels started in mode 1
  static constexpr const char* BossFightLevels = "BossFightLevels";  // boss fights won
};
