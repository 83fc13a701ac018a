#pragma once
// A tween set in the scene and played on demand (a knocked-away prop shrinking, a sign swinging):
// what to tween, toward what, for how long and with which ease. Play starts it from the
// transform's current value; playing again restarts it from wherever the last one left off.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

class TweenAnimation final : public Component {
  COMPONENT(TweenAnimation)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  enum class Kind { Scale, MoveY, RotateLocal };

  Kind kind = Kind::Scale;
  Vector3 to{0, 0, 0};  // the scale, the Euler angles, or for MoveY the world height in y
  float duration = 1;   // seconds of scaled time
  Tween::Ease ease = Tween::Ease::Linear;

  void Play();

 private:
  TweenHandle playing_;
};
