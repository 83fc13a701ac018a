#pragma once
// Which ad unit of which format, at which waterfall position, a request went to; the revenue event
// names the unit from it.
#include <string>

#include "ads/ad_types.h"

struct AdImpressionData {
  int Index = 0;     // position of the ad unit id in the format's waterfall list
  std::string AdUnit;
  AdFormat Format = AdFormat::Banner;

  AdImpressionData() = default;
  AdImpressionData(int index, std::string adUnit, AdFormat format) : Index(index), AdUnit(std::move(adUnit)), Format(format) {}
};
