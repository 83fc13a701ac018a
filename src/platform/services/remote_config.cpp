#include "platform/services/remote_config.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/engine/assets.h"
#include "platform/json/json_text.h"
#include "platform/log/debug.h"
#include "platform/log/event_trace.h"
#include "platform/services/device.h"
#include "platform/services/service_clock.h"
#include "platform/services/service_worker.h"

namespace ads_sdk {
namespace {
constexpr const char* kDefaultFile = "remote-config.json";

ServiceWorker& Worker() {
  static ServiceWorker worker;
  return worker;
}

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
  for (const auto& [key, value] : root.items()) values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  return std::nullopt;
}

std::string RemoteConfig::source() { return source_.empty() ? Assets::PathOf(kDefaultFile) : source_; }

void RemoteConfig::FetchConfigs(UserAttributes /*user*/, AppAttributes /*app*/) {
  lastStatus_ = ConfigRequestStatus::Pending;
  const bool online = Device::internetReachability != NetworkReachability::NotReachable;
  Worker().Schedule(ServiceClock::Now() + fetchSeconds, [online, path = source()] {
    std::map<std::string, std::string> values;
    ConfigResponse response{ConfigRequestStatus::Success, {}};
    if (!online) response = {ConfigRequestStatus::Failed, "no network"};
    else if (auto error = ReadConfig(path, values)) response = {ConfigRequestStatus::Failed, *error};
    ServiceClock::PostToMain([response, values = std::move(values)] { Complete(response, values); });
  });
}

void RemoteConfig::Complete(ConfigResponse response, std::map<std::string, std::string> values) {
  lastStatus_ = response.requestStatus;
  if (response.requestStatus == ConfigRequestStatus::Success) appConfig_ = std::move(values);
  else Debug::LogWarning("RemoteConfig: the fetch failed (" + response.error + "); the last fetched configuration stays");
  ServiceEvent<ConfigResponse>::Call(fetchCompleted_.Take(), response);
}

std::string RemoteConfig::GetJson(const std::string& key, const std::string& defaultValue) {
  auto it = appConfig_.find(key);
  return it != appConfig_.end() ? it->second : defaultValue;
}

void RemoteConfig::Reset() {
  source_.clear();
  fetchCompleted_.Clear();
  appConfig_.clear();
  lastStatus_ = ConfigRequestStatus::None;
}

}  // namespace ads_sdk
