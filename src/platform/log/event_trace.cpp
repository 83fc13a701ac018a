/*
 * Stamps each event with the time and frame last given to SetClock and sends it to the open
 * stream, the in-memory capture or both. Write errors gather in one flag, which Close can set but
 * not clear. Captured lines outlast Close.
 */
#include "platform/log/event_trace.h"

#include <nlohmann/json.hpp>

std::vector<Json> EventTrace::captured_;

bool EventTrace::Open(const std::string& path) {
  Close();
  // Cleared after Close, which may set it for the previous stream.
  failed_ = false;
  if (path.empty()) return true;
  if (path == "-") {
    out_ = stdout;
    return true;
  }
  out_ = std::fopen(path.c_str(), "w");
  ownsFile_ = out_ != nullptr;
  return out_ != nullptr;
}

void EventTrace::Close() {
  if (out_ != nullptr && (std::fflush(out_) != 0 || std::ferror(out_))) failed_ = true;
  // Standard output is flushed above but stays open.
  if (ownsFile_ && std::fclose(out_) != 0) failed_ = true;
  out_ = nullptr;
  ownsFile_ = false;
}

void EventTrace::Flush() {
  if (out_ != nullptr && std::fflush(out_) != 0) failed_ = true;
}

void EventTrace::SetClock(double unscaledTime, long frame) {
  time_ = unscaledTime;
  frame_ = frame;
}

void EventTrace::Emit(std::string_view kind) { Emit(kind, Json::object()); }

void EventTrace::Emit(std::string_view kind, Json fields) {
  if (!isOpen()) return;
  Json line = Json::object();
  // Rounds to milliseconds: 1.23456 becomes 1235, then 1.235.
  line["t"] = static_cast<double>(static_cast<long long>(time_ * 1000.0 + 0.5)) / 1000.0;
  line["f"] = frame_;
  line["ev"] = kind;
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  if (out_ != nullptr) {
    // Invalid UTF-8 is replaced; the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    if (std::ferror(out_)) failed_ = true;
  }
  // Moved last, once the dump has read it.
  if (capturing_) captured_.push_back(std::move(line));
}

void EventTrace::StartCapture() {
  captured_.clear();
  capturing_ = true;
}

const std::vector<Json>& EventTrace::Captured() { return captured_; }

void EventTrace::StopCapture() {
  capturing_ = false;
  captured_.clear();
}

void EventTrace::Reset() {
  Close();
  StopCapture();
  failed_ = false;
  SetClock(0, 0);
}
