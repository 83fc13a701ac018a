#pragma once
// The game's command line. Parse returns the options, or the exit status when the run should end
// at once (help and --version: 0; an unknown or malformed option: usage on standard error and 2).
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct PrefSetting {
  std::string key;
  std::string value;
  bool forceString = false;  // --pref-string
};

struct Options {
  bool headless = false;
  bool window = false;  // after parsing: a window is wanted (--window, or a display and no --headless)
  std::string dataDir;  // empty: the user's data directory
  bool fresh = false;
  double seconds = 0;  // 0: until the game quits
  std::string scene;
  std::vector<PrefSetting> prefs;
  std::string script;
  bool bot = false;
  std::string botSkill = "expert";  // "expert" or "novice"
  std::string trace;
  unsigned seed = 12345;
  double frameStep = 1.0 / 60.0;
  bool fixedClock = false;  // a window's game time steps by frameStep a frame, so its pictures repeat
  bool offline = false;
  int deviceMemory = 4096;
  std::string language = "English";
  std::string remoteConfig;
  std::string ads;
  std::string screenshot;
  std::string record;  // write the play as an input script here
  int windowWidth = 1280, windowHeight = 720;  // --window-size WxH: the window's size when it is not full screen
};

std::variant<Options, int> ParseCommandLine(int argc, char** argv);
// Whether DISPLAY or WAYLAND_DISPLAY names a display.
bool DisplayAvailable();
