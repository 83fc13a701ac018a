#pragma once
// The window's settings: full screen (the settings panel, F11 and Alt+Enter) and vertical sync
// (on unless the player turns it off). Stored as "FullScreen" and "VSync" (1 or 0), so the game
// opens as the player left it; the window front end follows Device::fullScreen() and Device::vSync().
class DisplaySettings {
 public:
  static constexpr const char* FullScreenKey = "FullScreen";
  static constexpr const char* VSyncKey = "VSync";

  static void Load();  // a stored value other than 0 or 1 keeps the default, with a warning
  static void SetFullScreen(bool on);
  static void SetVSync(bool on);
};
