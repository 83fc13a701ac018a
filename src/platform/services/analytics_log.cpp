/*
 * Appends each analytics event as a JSON line to its SDK's file, then hands the same object to the
 * trace if one is open. The file's size is checked before each append, and a full file is first
 * renamed to make room for a new one. File trouble ends in a warning, and the trace still gets the
 * event.
 */
#include "platform/services/analytics_log.h"

#include <filesystem>
#include <fstream>

#include "platform/log/debug.h"

std::string AnalyticsLog::FileOf(const std::string& sdk) { return directory_ + "/analytics/" + sdk + ".jsonl"; }
std::string AnalyticsLog::OlderFileOf(const std::string& sdk) { return directory_ + "/analytics/" + sdk + ".1.jsonl"; }

void AnalyticsLog::RotateIfFull(const std::string& sdk) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(FileOf(sdk), ec);
  // A missing file also sets ec, so an SDK's first event skips rotation.
  if (ec || size < rotateBytes) return;
  std::filesystem::rename(FileOf(sdk), OlderFileOf(sdk), ec);
  if (ec) Debug::LogWarning("Analytics log " + FileOf(sdk) + " could not be rotated (" + ec.message() + ")");
}

void AnalyticsLog::Write(const std::string& sdk, const std::string& event, Json params) {
  if (!Recording()) return;
  // Built once for both outputs; the trace comes last because it takes the object by move.
  Json line = {{"sdk", sdk}, {"event", event}, {"params", std::move(params)}};
  if (!directory_.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(directory_ + "/analytics", ec);
    RotateIfFull(sdk);
    std::ofstream out(FileOf(sdk), std::ios::app);
    // replace: a name with broken UTF-8 must not throw out of an analytics call.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Once per file: a full or read-only disk would otherwise add a line per event.
    if (!out && unwritable_.insert(sdk).second)
      Debug::LogWarning("Analytics event " + event + " could not be written to " + FileOf(sdk) +
                        "; it and later events that cannot be written are only in the trace");
  }
  if (EventTrace::isOpen()) EventTrace::Emit("analytics", std::move(line));
}
