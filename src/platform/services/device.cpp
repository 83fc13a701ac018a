#include "platform/services/device.h"

#include <algorithm>

void Device::SetQualityLevel(int level) {
  qualityLevel_ = std::clamp(level, 0, static_cast<int>(qualityNames.size()) - 1);
}
