#pragma once
// Mouse buttons and fingers on the screen UI. A pointer that goes down on a button presses it
// (pointer down) and holds it until it comes up; it clicks when it comes up still over the same
// button, and the button hears pointer up either way, so a hold button (the laser) fires for as
// long as the finger stays. Fingers count as touches (the debug gesture).
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/input/touch_input.h"
#include "platform/ui/button.h"

class ScreenElements;

class PointerInput {
 public:
  // Both return whether the pointer is on a button (a drag elsewhere turns the camera).
  bool Down(int pointer, Vector2 at, const ScreenElements& screen);
  bool Up(int pointer, Vector2 at, const ScreenElements& screen);
  // Lets go of every held button without a click (the window lost focus).
  void Cancel();
  bool Holds(int pointer) const;

  void FingerDown() { Input::SetTouchCount(++fingers_); }
  void FingerUp() {
    fingers_ = fingers_ > 0 ? fingers_ - 1 : 0;
    Input::SetTouchCount(fingers_);
  }

  // The end of a press: the click when the pointer is still over a pressable button, then up.
  static void Release(Button& button, bool stillOver);

 private:
  struct Held {
    int pointer;
    Ref<Button> button;
  };
  std::vector<Held> held_;
  int fingers_ = 0;
};
