#pragma once
// A game controller, as SDL's game controller API reports it: in play the left stick moves, the
// right stick looks, the face buttons attack (X), jump (A), dodge (B) and lock on (Y), the triggers
// and shoulders hold the first four powers (RT the laser, LT the speed boost, RB the high jump, LB
// the Hulk) and the pad's up, left and right the last three, Start pauses; each stands for a key of
// the key table, so it presses the same button a finger would, only when a finger could. Where a
// screen has no fight to steer (the menus, a pop-up in front), the pad or the left stick moves a
// highlight from button to button and A presses the highlighted one. The window feeds it the
// controller's events; it knows nothing of SDL, so a test drives it the same way.
#include <string>

#include "app/key_bindings.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/ui/button.h"

class ScreenElements;

enum class PadButton { A, B, X, Y, Start, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger, Up, Down, Left, Right };
enum class PadStick { Left, Right };

class Gamepad {
 public:
  explicit Gamepad(KeyBindings& keys) : keys_(keys) {}

  void ButtonDown(PadButton button, const ScreenElements& screen);
  void ButtonUp(PadButton button);
  // A stick's position, x right and y down as the controller reports it, each -1 to 1.
  void Stick(PadStick stick, Vector2 at, const ScreenElements& screen);
  // A trigger's pull, 0 to 1: past half it is down.
  void Trigger(PadButton trigger, float pull, const ScreenElements& screen);
  // Lets go of everything held (the controller was unplugged, the window lost focus).
  void ReleaseAll();

  // The highlighted button of a menu; none in play.
  const Button* highlighted() const { return highlighted_.get(); }
  // The pad's name for what presses a key's buttons ("A" for Space); empty when no pad button does.
  static std::string LabelFor(const std::string& key);
  // Whether the player last used the pad (its names are then shown instead of the keys').
  bool inUse() const { return inUse_; }
  void KeyboardUsed() { inUse_ = false; }

 private:
  bool InMenu(const ScreenElements& screen) const;
  void Step(Vector2 direction, const ScreenElements& screen);

  KeyBindings& keys_;
  Ref<Button> highlighted_;
  bool inUse_ = false;
  bool stickCentred_ = true;   // the left stick steps a menu once per push
  bool leftTriggerDown_ = false, rightTriggerDown_ = false;
};
