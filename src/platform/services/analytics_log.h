#pragma once
// Where the analytics stand-ins put their events: one `analytics` trace event per event and, once
// a data directory is set, one JSON line in <data dir>/analytics/<sdk>.jsonl. Main thread only,
// like the SDK calls that feed it (the event trace is not thread-safe). Each world has its own
// (a part of it): a new world's writes to the trace only, rotating at 256 KiB.
#include <cstdint>
#include <set>
#include <string>

#include "platform/log/event_trace.h"

class AnalyticsLog {
 public:
  // Empty: events go to the trace only (tests, benchmarks).
  static void SetDataDirectory(std::string directory);
  static const std::string& dataDirectory();
  static std::string FileOf(const std::string& sdk);
  // The older half of an SDK's log once it rotated: <sdk>.1.jsonl.
  static std::string OlderFileOf(const std::string& sdk);
  // An SDK's log that reaches this size becomes its older half (replacing the one before) and a
  // new log starts, so each SDK keeps at most twice this on the phone, newest events always.
  static std::uintmax_t rotateBytes();
  static void SetRotateBytes(std::uintmax_t bytes);

  // Whether an event goes anywhere (a data directory or an open trace). When it does not (a
  // benchmark, a test without a trace) the stand-ins build nothing for it.
  static bool Recording() { return EventTrace::isOpen() || !dataDirectory().empty(); }
  static void Write(const std::string& sdk, const std::string& event, Json params);

 private:
  struct State;  // one world's log
  static State& S();
  static void RotateIfFull(const std::string& sdk);
};
