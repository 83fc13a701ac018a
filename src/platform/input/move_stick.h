#pragma once
// The move stick of a touch screen: a thumb that lands on the left part of the screen, off the
// buttons, sets the stick's centre where it lands; sliding it away walks, as far as the rim for a
// full stride, and the centre follows a thumb that slides past the rim, so turning back answers at
// once. Lifting the thumb lets go. It measures in screen pixels (y down) and gives the stick as
// the game reads it (x right, y forward, length at most 1).
#include "platform/engine/math.h"

class MoveStick {
 public:
  static constexpr float kLeftShare = 0.45f;    // of the screen's width that a thumb may start it in
  static constexpr float kRadiusShare = 0.11f;  // the rim's distance, of the screen's height
  static constexpr float kDeadZone = 0.12f;     // of the rim: a resting thumb does not creep

  bool held() const { return pointer_ >= 0; }
  int pointer() const { return pointer_; }
  Vector2 centre() const { return centre_; }
  Vector2 thumb() const { return thumb_; }
  float radius() const { return radius_; }

  // Takes the finger when it lands in the stick's part of the screen and no finger holds it yet.
  bool Begin(int pointer, Vector2 at, Vector2 screen);
  void Move(int pointer, Vector2 at);
  bool End(int pointer);  // true when that finger held the stick
  void Cancel();          // every finger lifted at once (the window lost focus)
  Vector2 value() const;

 private:
  int pointer_ = -1;
  Vector2 centre_{0, 0};
  Vector2 thumb_{0, 0};
  float radius_ = 1;
};
