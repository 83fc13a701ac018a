#pragma once
// Stand-in for the remote-configuration service: a fetch reads the configuration from a JSON file
// (assets/remote-config.json unless SetSource names another) on the service's worker after a
// latency, and completes on the main thread with a request status. The file is a JSON object whose
// members are the remote keys, each holding that key's JSON value. Offline, or with the file missing
// or malformed, the fetch fails and the configuration of the last good fetch stays.
// Each world has its own service (a part of it, with its worker thread): destroying the world stops
// the worker and drops a fetch in flight.
#include <map>
#include <optional>
#include <string>

#include "platform/services/service_event.h"

namespace ads_sdk {

enum class ConfigRequestStatus { None = 0, Failed = 1, Success = 2, Pending = 3 };

struct ConfigResponse {
  ConfigRequestStatus requestStatus = ConfigRequestStatus::None;
  std::string error;  // why a failed fetch failed
};

class RemoteConfig {
 public:
  struct UserAttributes {};
  struct AppAttributes {};

  static constexpr double fetchSeconds = 0.5;  // from a fetch to its result

  static void SetSource(std::string path);
  static std::string source();
  // Handlers run on the main thread.
  static ServiceEvent<ConfigResponse>& FetchCompleted();
  static void FetchConfigs(UserAttributes user, AppAttributes app);
  // The value of the key as JSON text (a string value as the string itself); the default when the
  // last good fetch did not have the key.
  static std::string GetJson(const std::string& key, const std::string& defaultValue);
  static ConfigRequestStatus lastStatus();
  // The keys and values of a configuration file's text, or why it has none (it does not parse,
  // nests too deep, or is not an object); source names it in the message.
  static std::optional<std::string> ParseConfig(const std::string& text, const std::string& source,
                                                std::map<std::string, std::string>& values);

 private:
  struct State;  // one world's service
  static State& S();
  static void Complete(ConfigResponse response, std::map<std::string, std::string> values);
};

}  // namespace ads_sdk
