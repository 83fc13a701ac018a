#pragma once
// What every fuzz target does once: no log lines on standard error (the trace is not open either),
// so a run of millions of inputs prints only what libFuzzer reports, and a world for the engine's
// calls to reach, kept for the whole run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/world.h"
#include "platform/log/debug.h"

inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline void FuzzStart() {
  Debug::SetQuiet(true);
  static World world;
}
