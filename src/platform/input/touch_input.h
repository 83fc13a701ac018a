#pragma once
// Touch and key input for this frame: the number of fingers on the screen, the two sticks and the
// keys that went down this frame. The window front end and input scripts write it. Each world has
// its own (a part of it, world.h): the calls reach the current world's, and a new world starts with
// no finger down, both sticks at rest and no key down.
#include <string>
#include <vector>

#include "platform/engine/math.h"

class Input {
 public:
  static int touchCount();
  static void SetTouchCount(int count);
  static Vector2 move();
  static void SetMove(Vector2 stick);
  static Vector2 look();
  static void SetLook(Vector2 stick);

  static bool GetKeyDown(const std::string& key);
  static void PressKey(const std::string& key);
  static const std::vector<std::string>& KeysDown();  // in order, each once
  static void EndFrame();                             // keys count as down for one frame

  struct State {
    State() { keysDown.reserve(8); }  // a key a frame costs no allocation (key names are short)
    int touchCount = 0;
    Vector2 move{0, 0};
    Vector2 look{0, 0};
    std::vector<std::string> keysDown;  // sorted
  };

 private:
  static State& S();
};
