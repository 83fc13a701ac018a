#pragma once
// Application services: quit, open an address, the application identifier, the pause and focus states.
// Quit and OpenURL write `quit` and `url` events; the runner ends the run after a quit.
#include <string>

class Application {
 public:
  static inline const std::string identifier = "com.orvane.brakvold";
  static inline bool isDebugBuild = false;  // a development build; shipped builds are not (the process's)

  static void Quit();
  static bool quitRequested();
  static void OpenURL(const std::string& address);

  // The platform moving the app to the background and back (a full-screen ad, the home button):
  // every live component's OnApplicationPause runs.
  static void SetPaused(bool paused);
  static bool isPaused();
  // The window losing and regaining the keyboard (another window in front): every live
  // component's OnApplicationFocus runs. The game keeps running meanwhile, as on a desktop.
  static void SetFocused(bool focused);
  static bool isFocused();

  // What the application's states are in one world (a part of it, world.h): a new world starts
  // running, in front, with no quit asked.
  struct State {
    bool quitRequested = false;
    bool paused = false;
    bool focused = true;
  };

 private:
  friend class Engine;
  static void Reset();  // the build's fact, which is the process's
  static State& S();
};
