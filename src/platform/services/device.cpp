/*
 * Keeps the phone facts that the rest of the program reads and sets through static accessors. They
 * all go through F(), which finds the current world's Facts, so a change in one world leaves the
 * others alone. The setters store what they are given, except SetQualityLevel, which limits its
 * value to the known levels and logs the result.
 */
#include "platform/services/device.h"

#include <algorithm>
#include <string>

#include "platform/engine/world.h"
#include "platform/log/debug.h"

// The world's phone (a part of it, world.h).
struct Device::Facts {
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  int systemMemorySize = 4096;
  std::string systemLanguage = "English";
  bool supportsMultiTouch = true;
  int sleepTimeout = kSystemSleep;
  // The last name in the list: three names give 3 - 1 = 2, "High".
  int qualityLevel = static_cast<int>(qualityNames.size()) - 1;
  bool fullScreen = false;
  bool vSync = true;
};

Device::Facts& Device::F() { return World::Current().Part<Facts>(); }

NetworkReachability Device::internetReachability() { return F().internetReachability; }
void Device::SetInternetReachability(NetworkReachability reachability) { F().internetReachability = reachability; }
int Device::systemMemorySize() { return F().systemMemorySize; }
void Device::SetSystemMemorySize(int megabytes) { F().systemMemorySize = megabytes; }
// A reference into the world's Facts: a later SetSystemLanguage changes the text behind it.
const std::string& Device::systemLanguage() { return F().systemLanguage; }
void Device::SetSystemLanguage(std::string language) { F().systemLanguage = std::move(language); }
bool Device::supportsMultiTouch() { return F().supportsMultiTouch; }
void Device::SetSupportsMultiTouch(bool supports) { F().supportsMultiTouch = supports; }
int Device::sleepTimeout() { return F().sleepTimeout; }
void Device::SetSleepTimeout(int timeout) { F().sleepTimeout = timeout; }
int Device::qualityLevel() { return F().qualityLevel; }
bool Device::fullScreen() { return F().fullScreen; }
void Device::SetFullScreen(bool on) { F().fullScreen = on; }
bool Device::vSync() { return F().vSync; }
void Device::SetVSync(bool on) { F().vSync = on; }

void Device::SetQualityLevel(int level) {
  Facts& facts = F();
  // With three names, 7 becomes 2 and -1 becomes 0. quality() indexes qualityLevels with the
  // stored value unchecked, so this clamp keeps it in range as long as both lists have the same
  // length.
  facts.qualityLevel = std::clamp(level, 0, static_cast<int>(qualityNames.size()) - 1);
  Debug::Log("Quality level " + std::to_string(facts.qualityLevel) + " (" + qualityNames[facts.qualityLevel] + ")");
}
