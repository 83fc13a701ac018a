#include "platform/services/analytics_log.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/world.h"
#include "platform/log/debug.h"

// The world's log (a part of it, world.h).
struct AnalyticsLog::State {
  std::string directory;
  std::set<std::string> unwritable;  // SDKs whose log failed; warned once
  std::uintmax_t rotateBytes = 256 * 1024;
};

AnalyticsLog::State& AnalyticsLog::S() { return World::Current().Part<State>(); }

void AnalyticsLog::SetDataDirectory(std::string directory) {
  State& s = S();
  s.directory = std::move(directory);
  s.unwritable.clear();
}
const std::string& AnalyticsLog::dataDirectory() { return S().directory; }
std::uintmax_t AnalyticsLog::rotateBytes() { return S().rotateBytes; }
void AnalyticsLog::SetRotateBytes(std::uintmax_t bytes) { S().rotateBytes = bytes; }

std::string AnalyticsLog::FileOf(const std::string& sdk) { return dataDirectory() + "/analytics/" + sdk + ".jsonl"; }
std::string AnalyticsLog::OlderFileOf(const std::string& sdk) { return dataDirectory() + "/analytics/" + sdk + ".1.jsonl"; }

void AnalyticsLog::RotateIfFull(const std::string& sdk) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(FileOf(sdk), ec);
  if (ec || size < rotateBytes()) return;
  std::filesystem::rename(FileOf(sdk), OlderFileOf(sdk), ec);
  if (ec) Debug::LogWarning("Analytics log " + FileOf(sdk) + " could not be rotated (" + ec.message() + ")");
}

namespace {
// Appends one line, whole or not at all: a full disk may take part of a line, which is cut off
// again so that every line of the log still reads as an event. The stream is flushed before it
// is asked how the write went, as its buffer keeps the bytes until then.
bool AppendLine(const std::string& file, const std::string& text) {
  std::error_code ec;
  const std::uintmax_t before = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
  if (ec) return false;
  bool whole = false;
  {
    std::ofstream out(file, std::ios::app | std::ios::binary);
    out << text << '\n';
    whole = static_cast<bool>(out.flush());
  }
  if (!whole) std::filesystem::resize_file(file, before, ec);
  return whole;
}
}  // namespace

void AnalyticsLog::Write(const std::string& sdk, const std::string& event, Json params) {
  if (!Recording()) return;
  Json line = {{"sdk", sdk}, {"event", event}, {"params", std::move(params)}};
  State& s = S();
  if (!s.directory.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(s.directory + "/analytics", ec);
    RotateIfFull(sdk);
    // replace: a name with broken UTF-8 must not throw out of an analytics call.
    const bool written = AppendLine(FileOf(sdk), line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Once per file: a full or read-only disk would otherwise add a line per event.
    if (!written && s.unwritable.insert(sdk).second)
      Debug::LogWarning("Analytics event " + event + " could not be written to " + FileOf(sdk) +
                        "; it and later events that cannot be written are only in the trace");
  }
  if (EventTrace::isOpen()) EventTrace::Emit("analytics", std::move(line));
}
