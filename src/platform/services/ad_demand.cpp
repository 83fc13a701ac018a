/*
 * Turns a JSON profile into demand per ad unit and decides from it, load by load, whether a unit
 * gets an ad. Load reads the text, Parse builds and checks the whole profile in locals, and Set
 * then puts it in the current world. For and NextLoadFills read that world's state, which also
 * holds the load counters and the random source.
 */
#include "platform/services/ad_demand.h"

#include <fstream>
#include <sstream>

#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/json/json_record.h"

namespace {
std::optional<std::string> CheckRange(const AdDemand& demand, const std::string& where) {
  if (demand.fill < 0 || demand.fill > 1) return where + ": fill must be between 0 and 1";
  if (demand.latency < 0 || demand.showSeconds < 0) return where + ": latency and showSeconds cannot be negative";
  if (demand.failLoads < 0) return where + ": failLoads cannot be negative";
  return std::nullopt;
}

// The caller fills demand with the fallback values first, and the range check sees the merged
// result.
std::optional<std::string> ReadDemand(const Json& value, AdDemand& demand, const std::string& where) {
  if (auto error = FromJsonOverwrite(value, demand)) return where + ": " + error->message;
  return CheckRange(demand, where);
}
}  // namespace

std::optional<std::string> AdDemandProfile::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return "cannot read the ad-demand profile " + path;
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

std::optional<std::string> AdDemandProfile::Parse(const std::string& text, const std::string& source) {
  const std::string what = "the ad-demand profile " + source;
  const Json root = ParseJson(text);
  if (root.is_discarded()) return what + " is not valid JSON";
  if (!root.is_object()) return what + " must be a JSON object with \"default\" and \"units\"";
  // An object with neither (a typo in both names, say) would leave every unit at made-up demand.
  if (!root.contains("default") && !root.contains("units"))
    return what + " has neither \"default\" nor \"units\": nothing in it says what an ad unit does";
  AdDemand defaults;
  if (root.contains("default")) {
    if (auto error = ReadDemand(root["default"], defaults, what + ", \"default\"")) return error;
  }
  std::map<std::string, AdDemand> units;
  if (root.contains("units")) {
    if (!root["units"].is_object()) return what + ": \"units\" must be an object keyed by ad unit id";
    for (const auto& [id, value] : root["units"].items()) {
      // Copied after the default was read, wherever the file lists it: with a default latency of
      // 2, a unit that gives just fill 0.5 keeps latency 2.
      AdDemand demand = defaults;
      if (auto error = ReadDemand(value, demand, what + ", unit " + id)) return error;
      units.emplace(id, std::move(demand));
    }
  }
  Set(std::move(defaults), std::move(units));
  return std::nullopt;
}

AdDemandProfile::State& AdDemandProfile::S() { return World::Current().Part<State>(); }

void AdDemandProfile::Set(AdDemand defaults, std::map<std::string, AdDemand> units) {
  State& s = S();
  s.defaults = std::move(defaults);
  s.units = std::move(units);
  // failLoads counts from zero again, while the random source carries on where it was.
  s.loads.clear();
}

AdDemand AdDemandProfile::For(const std::string& adUnitId) {
  const State& s = S();
  auto it = s.units.find(adUnitId);
  return it != s.units.end() ? it->second : s.defaults;
}

bool AdDemandProfile::NextLoadFills(const std::string& adUnitId, bool alwaysFill) {
  State& s = S();
  // Counted before any return, so loads that fill regardless count too. With failLoads 2, loads 0
  // and 1 fail and load 2 goes on to the fill check.
  const int load = s.loads[adUnitId]++;
  if (alwaysFill) return true;
  const AdDemand demand = For(adUnitId);
  if (load < demand.failLoads) return false;
  // A certain outcome returns without a draw, so it does not move the random sequence on.
  if (demand.fill >= 1) return true;
  if (demand.fill <= 0) return false;
  return Random::Unit(s.random) < demand.fill;
}
