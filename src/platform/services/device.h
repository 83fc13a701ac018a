#pragma once
// Facts about the phone the game runs on, set from the command line (and by input scripts for the
// network): reachability, memory, language, screen sleep and the graphics quality levels. Each world
// has its own phone (a part of it): a new world's is online, 4096 MB, English, multi-touch, the
// system's sleep, High quality, a window with vertical sync.
#include <string>
#include <vector>

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Device {
 public:
  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability reachability);
  static void SetNetwork(bool online) {
    SetInternetReachability(online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
  }
  static int systemMemorySize();  // MB
  static void SetSystemMemorySize(int megabytes);
  static const std::string& systemLanguage();
  static void SetSystemLanguage(std::string language);
  static bool supportsMultiTouch();
  static void SetSupportsMultiTouch(bool supports);

  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;  // the system setting until the game asks for more
  static int sleepTimeout();
  static void SetSleepTimeout(int timeout);

  static inline const std::vector<std::string> qualityNames = {"Low", "Medium", "High"};
  // What each quality level sets, in the order of qualityNames: the window front end draws with
  // the current one; headless runs only keep it.
  struct QualitySettings {
    float drawDistance;    // metres: nothing farther is drawn
    bool shadows;          // the sun's shadows
    bool streetFurniture;  // lamps, trees, benches, bollards and boats
    float renderScale;     // the 3D view's resolution against the window's
  };
  static inline const std::vector<QualitySettings> qualityLevels = {
      {400, false, false, 0.4f}, {600, false, true, 0.45f}, {900, true, true, 0.5f}};
  static int qualityLevel();
  static const QualitySettings& quality() { return qualityLevels[qualityLevel()]; }
  // A level outside the list is clamped to it, as the engine's quality switch does.
  static void SetQualityLevel(int level);

  // The window's mode: the window front end follows both from its next frame; headless runs only keep them.
  static bool fullScreen();
  static void SetFullScreen(bool on);
  static bool vSync();  // frames wait for the display's refresh
  static void SetVSync(bool on);

 private:
  struct Facts;  // one world's phone
  static Facts& F();
};
