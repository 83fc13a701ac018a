#pragma once
// Touch and key input for this frame: the number of fingers on the screen, the two sticks and the
// keys that went down this frame. The window front end and input scripts write it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

class Input {
 public:
  static inline int touchCount = 0;
  static inline Vector2 move{0, 0};
  static inline Vector2 look{0, 0};

  static bool GetKeyDown(const std::string& key) { return std::binary_search(keysDown_.begin(), keysDown_.end(), key); }
  static void PressKey(const std::string& key) {
    const auto at = std::lower_bound(keysDown_.begin(), keysDown_.end(), key);
    if (at == keysDown_.end() || *at != key) keysDown_.insert(at, key);
  }
  static const std::vector<std::string>& KeysDown() { return keysDown_; }  // in order, each once
  static void EndFrame() { keysDown_.clear(); }  // keys count as down for one frame
  static void Reset();

 private:
  // Sorted, and kept with its room: a key a frame costs no allocation (key names are short).
  static inline std::vector<std::string> keysDown_ = [] {
    std::vector<std::string> keys;
    keys.reserve(8);
    return keys;
  }();
};

// Registered from the header: whatever can write the input includes it, and the fields live here.
inline const bool kInputResetRegistered = Engine::AddReset(EngineSubsystem::Input, &Input::Reset);
