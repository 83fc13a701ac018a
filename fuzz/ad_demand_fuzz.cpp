// An ad-demand profile of any bytes: either it loads, or the current profile stays and the error
// names the source; the profile in force must always answer with usable numbers.
#include <cmath>

#include "fuzz_quiet.h"
#include "platform/services/ad_demand.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzStart();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AdDemandProfile::Set(AdDemand{});  // the built-in default, whatever the last input left
  if (auto error = AdDemandProfile::Parse(FuzzText(data, size), "fuzz.json")) {
    if (error->find("fuzz.json") == std::string::npos) __builtin_trap();
  }
  const AdDemand demand = AdDemandProfile::For("ca-app-pub-fuzz/1");
  if (!std::isfinite(demand.latency) || !std::isfinite(demand.fill)) __builtin_trap();
  AdDemandProfile::NextLoadFills("ca-app-pub-fuzz/1", false);
  return 0;
}
