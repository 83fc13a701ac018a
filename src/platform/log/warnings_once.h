#pragma once
// Which kinds of warning a component has already written, one bit each: a scene error met every
// frame is reported once, not sixty times a second.
#include <cstdint>

class WarningsOnce {
 public:
  // True the first time a bit is raised, false ever after.
  bool First(std::uint32_t bit) {
    if ((raised_ & bit) != 0) return false;
    raised_ |= bit;
    return true;
  }

 private:
  std::uint32_t raised_ = 0;
};
