#pragma once
// The keyboard's shortcuts in the window. The keys of the table stand for on-screen buttons (1 to 7
// the powers, F the attack, Space the jump, Q the dodge, Escape the pause, Return a pop-up's close) and press
// the button a finger would, held for as long as the key is (the laser fires while 1 is down),
// only while a finger could press it: shown, pressable and not behind a pop-up. Where it is not,
// the key does nothing, as a touch there would. Shift holds the sprint, which has no button. A key
// outside the table reaches the engine's input as itself (Tab, the kit's lock-on); WASD and the
// arrows are the move stick. A key held down repeats nothing.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/log/event_trace.h"
#include "platform/ui/button.h"

class ScreenElements;

struct KeyBinding {
  std::string key;                   // the key's name as the window names it ("1", "Escape", "Left Shift")
  std::vector<std::string> buttons;  // scene paths; the first one a finger could press is pressed
  std::string operation;             // "Class.Operation" of a key without a button (the sprint)
  Json downArgs = Json::array();
  Json upArgs;                       // null: nothing is called when the key comes up
};

class KeyBindings {
 public:
  static const std::vector<KeyBinding>& Table();
  static const KeyBinding* Find(const std::string& key);

  // screen: what the player sees this frame, which decides whether a button can be reached.
  void KeyDown(const std::string& key, const ScreenElements& screen);
  void KeyUp(const std::string& key);
  // Lets go of every held key (the window lost focus): buttons hear pointer up, the stick centres.
  void ReleaseAll();

 private:
  void UpdateMoveStick() const;
  bool IsMoveKey(const std::string& key) const;

  std::set<std::string> held_;
  struct Pressed {
    std::string key;
    Ref<Button> button;
  };
  std::vector<Pressed> pressed_;
};
