/*
 * Fetches key/value configuration in two halves. FetchConfigs marks the status Pending and
 * schedules a task; on the worker that task reads and parses the file into data of its own, then
 * posts the result to the main thread, where Complete updates the world's state and calls the
 * listeners. The task never touches that state, which is why it needs no lock. GetJson answers
 * from the last successful fetch, even while another is pending.
 */
#include "platform/services/remote_config.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/engine/assets.h"
#include "platform/engine/world.h"
#include "platform/json/json_text.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/services/device.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_worker.h"

namespace ads_sdk {
namespace {
constexpr const char* kDefaultFile = "remote-config.json";


// On the worker: the file's keys and values, or why there are none.
std::optional<std::string> ReadConfig(const std::string& path, std::map<std::string, std::string>& values) {
  std::ifstream in(path);
  if (!in) return "cannot read " + path;
  std::ostringstream text;
  text << in.rdbuf();
  return RemoteConfig::ParseConfig(text.str(), path, values);
}
}  // namespace

std::optional<std::string> RemoteConfig::ParseConfig(const std::string& text, const std::string& source,
                                                    std::map<std::string, std::string>& values) {
  const Json root = ParseJson(text);
  if (root.is_discarded()) return source + " is not valid JSON";
  if (!root.is_object()) return source + " must be a JSON object of remote keys";
  // Strings lose their quotes and other values keep their JSON text: {"a":"x","b":5,"c":[1,2]}
  // gives x, 5 and [1,2]. Keys already in values are overwritten but never removed, so a caller
  // wanting only this text's keys passes an empty map.
  for (const auto& [key, value] : root.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return std::nullopt;
}

// The world's service (a part of it, world.h).
struct RemoteConfig::State {
  std::string source;
  ServiceEvent<ConfigResponse> fetchCompleted;
  std::map<std::string, std::string> appConfig;
  ConfigRequestStatus lastStatus = ConfigRequestStatus::None;
  ServiceWorker worker;  // last: stopped first, before what its tasks were given goes
};

RemoteConfig::State& RemoteConfig::S() { return World::Current().Part<State>(); }

void RemoteConfig::SetSource(std::string path) { S().source = std::move(path); }
ServiceEvent<ConfigResponse>& RemoteConfig::FetchCompleted() { return S().fetchCompleted; }
ConfigRequestStatus RemoteConfig::lastStatus() { return S().lastStatus; }

std::string RemoteConfig::source() {
  const std::string& set = S().source;
  return set.empty() ? Assets::PathOf(kDefaultFile) : set;
}

void RemoteConfig::FetchConfigs(UserAttributes /*user*/, AppAttributes /*app*/) {
  State& s = S();
  s.lastStatus = ConfigRequestStatus::Pending;
  const bool online = Device::internetReachability() != NetworkReachability::NotReachable;
  // Reachability and path are captured now, so a later SetSource or network change does not affect
  // this fetch. One started at 10.0 is due at 10.5.
  s.worker.Schedule(ServiceClock::Now() + fetchSeconds, [online, path = source()] {
    std::map<std::string, std::string> values;
    ConfigResponse response{ConfigRequestStatus::Success, {}};
    if (!online) response = {ConfigRequestStatus::Failed, "no network"};
    else if (auto error = ReadConfig(path, values)) response = {ConfigRequestStatus::Failed, *error};
    ServiceClock::PostToMain([response, values = std::move(values)] { Complete(response, values); });
  });
}

void RemoteConfig::Complete(ConfigResponse response, std::map<std::string, std::string> values) {
  State& s = S();
  s.lastStatus = response.requestStatus;
  // The whole map is replaced, not merged: a key absent from the new file falls back to the
  // caller's default.
  if (response.requestStatus == ConfigRequestStatus::Success) s.appConfig = std::move(values);
  else Debug::LogWarning("RemoteConfig: the fetch failed (" + response.error + "); the last fetched configuration stays");
  // Listeners are taken only now, after the state is updated: one added while the fetch was
  // pending is still called, and handlers see the new status and values. Calling a copy lets a
  // handler add or remove listeners.
  ServiceEvent<ConfigResponse>::Call(s.fetchCompleted.Take(), response);
}

std::string RemoteConfig::GetJson(const std::string& key, const std::string& defaultValue) {
  const State& s = S();
  auto it = s.appConfig.find(key);
  return it != s.appConfig.end() ? it->second : defaultValue;
}

}  // namespace ads_sdk
