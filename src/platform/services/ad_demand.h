#pragma once
// The ad-demand profile: what the ad markets answer for each ad unit id, so the stand-in ad services
// fill, fail, take their time and pay like real ones (each world has its own, a part of it; a new
// world's is the built-in default for every unit). A JSON file:
//   {"default": {<demand>}, "units": {"<ad unit id>": {<demand>}, ...}}
// where each unit's fields overwrite the default's. The services' test ad units and registered
// test devices always fill. Main thread only.
#include <map>
#include <optional>
#include <random>
#include <string>

struct AdDemand {
  double fill = 1;            // chance that a load gets an ad (after the failing first loads)
  double latency = 1;         // seconds of unscaled game time from a load to its result
  int failLoads = 0;          // this many first loads of the unit fail, whatever the fill
  double revenue = 0.001;     // what one impression pays, in currency units
  std::string currency = "USD";
  std::string network = "AdMob";    // the network that filled it, as the mediation service names it
  std::string testName = "control"; // the mediation waterfall's test name
  double showSeconds = 5;     // a full-screen ad's time on screen when it closes by itself
  double watchSeconds = 4;    // a rewarded ad's watch time for its reward

  template <class V>
  void Fields(V&& field) {
    field("fill", fill);
    field("latency", latency);
    field("failLoads", failLoads);
    field("revenue", revenue);
    field("currency", currency);
    field("network", network);
    field("testName", testName);
    field("showSeconds", showSeconds);
    field("watchSeconds", watchSeconds);
  }
};

class AdDemandProfile {
 public:
  // Replaces the profile with the file's; on any error keeps the current one and returns a text
  // naming the file and what is wrong with it.
  static std::optional<std::string> Load(const std::string& path);
  static std::optional<std::string> Parse(const std::string& text, const std::string& source);
  static void Set(AdDemand defaults, std::map<std::string, AdDemand> units = {});  // counters from the start

  static AdDemand For(const std::string& adUnitId);
  // Decides one load of the unit: true when it gets an ad. Counts the unit's loads.
  static bool NextLoadFills(const std::string& adUnitId, bool alwaysFill);

 private:
  // One world's profile.
  struct State {
    AdDemand defaults;
    std::map<std::string, AdDemand> units;
    std::map<std::string, int> loads;
    std::mt19937 random{1};  // its own: drawing ads must not shift the game's randomness
  };
  static State& S();
};
