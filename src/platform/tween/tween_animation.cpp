#include "platform/tween/tween_animation.h"

void TweenAnimation::Play() {
  Tween::Cancel(playing_);
  switch (kind) {
    case Kind::Scale:
      playing_ = Tween::Scale(transform(), to, duration, ease);
      break;
    case Kind::MoveY:
      playing_ = Tween::MoveY(transform(), to.y, duration, ease);
      break;
    case Kind::RotateLocal:
      playing_ = Tween::RotateLocal(transform(), to, duration, ease);
      break;
  }
}
