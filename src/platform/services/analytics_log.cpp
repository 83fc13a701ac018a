#include "platform/services/analytics_log.h"

#include <filesystem>
#include <fstream>

#include "platform/log/debug.h"

std::string AnalyticsLog::FileOf(const std::string& sdk) { return directory_ + "/analytics/" + sdk + ".jsonl"; }

void AnalyticsLog::Write(const std::string& sdk, const std::string& event, Json params) {
  Json line = {{"sdk", sdk}, {"event", event}, {"params", std::move(params)}};
  if (!directory_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(directory_ + "/analytics", ec);
    std::ofstream out(FileOf(sdk), std::ios::app);
    // replace: a name with broken UTF-8 must not throw out of an analytics call.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) Debug::LogWarning("Analytics event " + event + " could not be written to " + FileOf(sdk) + "; it is only in the trace");
  }
  EventTrace::Emit("analytics", std::move(line));
}
