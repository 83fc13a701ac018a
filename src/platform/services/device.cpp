#include "platform/services/device.h"

#include <algorithm>
#include <string>

#include "platform/log/debug.h"

void Device::SetQualityLevel(int level) {
  qualityLevel_ = std::clamp(level, 0, static_cast<int>(qualityNames.size()) - 1);
  Debug::Log("Quality level " + std::to_string(qualityLevel_) + " (" + qualityNames[qualityLevel_] + ")");
}

void Device::Reset() {
  SetNetwork(true);
  systemMemorySize = 4096;
  systemLanguage = "English";
  supportsMultiTouch = true;
  sleepTimeout = -2;
  fullScreen = false;
  vSync = true;
  qualityLevel_ = static_cast<int>(qualityNames.size()) - 1;
}
