#pragma once
// Stand-in for the app-metrics SDK: custom events made of a name and parameters, given as JSON text
// or as a key-value map. Its instance may be absent (the SDK did not start): a report then throws
// std::logic_error, so callers that may run without it ask HasInstance first. Main thread only;
// each world has its own SDK (a part of it), with its instance.
#include <map>
#include <string>
#include <string_view>

class AppMetrics {
 public:
  static constexpr const char* kSdk = "appmetrics";

  // Text that is not a JSON object is rejected with a warning, as the SDK rejects it.
  static void ReportEvent(const std::string& name, const std::string& jsonText);
  static void ReportEvent(const std::string& name, const std::map<std::string, std::string>& params);
  // An event with one parameter, the common case: nothing is built unless the event is recorded.
  static void ReportEvent(const std::string& name, std::string_view key, std::string_view value);

  static bool HasInstance();
  static void SetInstance(bool present);

 private:
  struct State;  // one world's SDK
  static State& S();
  static void RequireInstance(const std::string& name);
};
