#pragma once
// The mode being played, chosen on the mode screen (the main menu's first Play picks the story) and
// kept for the whole run of the app. Scripts and the store know a mode by its number (the mode
// screen's `ModeNum(3)`, the per-mode first-use keys); the game's own code only by its name.

class GameMode {
 public:
  GameMode() = delete;

  // The numbers are the scripts' and the store's: never renumber a mode.
  enum class Mode : int { OpenWorld = 0, Story = 1, Free = 2, Target = 3, BossFight = 4, HideAndSeek = 5 };

  static inline Mode ModeIndex = Mode::OpenWorld;  // never reset while the app runs

  // At the script and store boundary. A number no mode has is kept as it is: no scene plays it.
  static constexpr Mode FromNumber(int number) { return static_cast<Mode>(number); }
  static constexpr int Number(Mode mode) { return static_cast<int>(mode); }
  static bool Is(Mode mode) { return ModeIndex == mode; }
};
