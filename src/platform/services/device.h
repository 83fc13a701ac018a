#pragma once
// Facts about the phone the game runs on, set from the command line (and by input scripts for the
// network): reachability, memory, language, screen sleep and the graphics quality levels.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

class Device {
 public:
  static inline NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  static inline int systemMemorySize = 4096;  // MB
  static inline std::string systemLanguage = "English";
  static inline bool supportsMultiTouch = true;

  static constexpr int kNeverSleep = -1;
  static inline int sleepTimeout = -2;  // the system setting until the game asks for more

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
  static int qualityLevel() { return qualityLevel_; }
  static const QualitySettings& quality() { return qualityLevels[qualityLevel_]; }
  // A level outside the list is clamped to it, as the engine's quality switch does.
  static void SetQualityLevel(int level);

  // The window's mode: the window front end follows both from its next frame; headless runs only keep them.
  static inline bool fullScreen = false;
  static inline bool vSync = true;  // frames wait for the display's refresh

  // The defaults above: online, 4096 MB, English, multi-touch, the system's sleep, High quality,
  // a window with vertical sync.
  static void Reset();

  static void SetNetwork(bool online) {
    internetReachability = online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
  }

 private:
  static inline int qualityLevel_ = 2;
};

// Registered from the header: whatever sets the phone's facts includes it.
inline const bool kDeviceResetRegistered = Engine::AddReset(EngineSubsystem::Device, &Device::Reset);
