#pragma once
// The mode being played, chosen on the mode screen (the main menu's first Play picks the story) and
// kept for the whole run of the app: 0 open world, 1 story, 2 free, 3 target, 4 boss fight,
// 5 hide and seek.

class GameMode {
 public:
  GameMode() = delete;

  static inline int ModeIndex = 0;  // never reset while the app runs
};
