#pragma once
// The garage's choices, which live only in memory, and the key names of the garage, the first-play
// flow and the level counters.

class GameConstants {
 public:
  GameConstants() = delete;

  // Confirmed in the garage; read when a level loads. Not stored.
  static inline int slctdHead = 0;
  static inline int slctdTexture = 0;
  static inline int slctdPet = 0;
  static inline int PlayerNumber = 0;  // the playable character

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
