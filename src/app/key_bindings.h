#pragma once
// The keyboard's shortcuts in the window. Every key that goes down reaches the engine's input as
// that key (the kit's own keys: Space jumps and opens the parachute, F strikes, Tab locks on, 5 is
// the grappling hook's); WASD and the arrows are the move stick; and the keys of the table press
// the same on-screen button a finger would (held for as long as the key is, so the laser fires
// while 1 is down) or, where the screen has no such button, call the operation it would be bound
// to. A key held down repeats nothing.
#include <set>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/log/event_trace.h"
#include "platform/ui/button.h"

struct KeyBinding {
  std::string key;                   // the key's name as the window names it ("1", "Escape", "Left Shift")
  std::vector<std::string> buttons;  // scene paths; the first one shown and pressable is pressed
  std::string operation;             // "Class.Operation", called when none of the buttons is there
  Json downArgs = Json::array();
  Json upArgs;                       // null: nothing is called when the key comes up
};

class KeyBindings {
 public:
  static const std::vector<KeyBinding>& Table();
  static const KeyBinding* Find(const std::string& key);

  void KeyDown(const std::string& key);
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
