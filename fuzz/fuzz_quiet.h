#pragma once
// What every fuzz target does once: no log lines on standard error (the trace is not open either),
// so a run of millions of inputs prints only what libFuzzer reports.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/log/debug.h"

inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void FuzzQuiet() { Debug::SetQuiet(true); }
