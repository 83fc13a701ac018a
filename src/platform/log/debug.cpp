#include "platform/log/debug.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/log/event_trace.h"

namespace {
enum class Level { Info, Warning, Error };

// Warnings and errors name faults in data or setup and are always written; the switch silences
// only the game's chatter, as the ads layer wants outside debug mode.
void Write(Level level, std::string_view text) {
  if (level == Level::Info && !Debug::LogEnabled()) return;
  switch (level) {
    case Level::Info: spdlog::info("{}", text); break;
    case Level::Warning: spdlog::warn("{}", text); break;
    case Level::Error: spdlog::error("{}", text); break;
  }
  if (EventTrace::isOpen()) EventTrace::Emit("log", {{"text", text}});
}
}  // namespace

void Debug::Log(std::string_view text) { Write(Level::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(Level::Warning, text); }
void Debug::LogError(std::string_view text) { Write(Level::Error, text); }
void Debug::LogException(std::string_view what) { Write(Level::Error, std::string("Exception: ") + std::string(what)); }

bool Debug::InfoHeard() { return logEnabled_ && (spdlog::should_log(spdlog::level::info) || EventTrace::isOpen()); }

void Debug::SetQuiet(bool quiet) { spdlog::set_level(quiet ? spdlog::level::off : spdlog::level::info); }
