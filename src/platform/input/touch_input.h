#pragma once
// Touch and key input for this frame: the number of fingers on the screen, the two sticks and the
// keys that went down this frame. The window front end and input scripts write it.
#include <set>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

class Input {
 public:
  static inline int touchCount = 0;
  static inline Vector2 move{0, 0};
  static inline Vector2 look{0, 0};

  static bool GetKeyDown(const std::string& key) { return keysDown_.count(key) > 0; }
  static void PressKey(const std::string& key) { keysDown_.insert(key); }
  static const std::set<std::string>& KeysDown() { return keysDown_; }
  static void EndFrame() { keysDown_.clear(); }  // keys count as down for one frame
  static void Reset();

 private:
  static inline std::set<std::string> keysDown_;
};

// Registered from the header: whatever can write the input includes it, and the fields live here.
inline const bool kInputResetRegistered = Engine::AddReset(EngineSubsystem::Input, &Input::Reset);
