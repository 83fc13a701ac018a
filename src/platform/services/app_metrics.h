#pragma once
// Stand-in for the app-metrics SDK: custom events made of a name and parameters, given as JSON text
// or as a key-value map. Main thread only.
#include <map>
#include <string>

class AppMetrics {
 public:
  static constexpr const char* kSdk = "appmetrics";

  // Text that is not a JSON object is rejected with a warning, as the SDK rejects it.
  static void ReportEvent(const std::string& name, const std::string& jsonText);
  static void ReportEvent(const std::string& name, const std::map<std::string, std::string>& params);
};
