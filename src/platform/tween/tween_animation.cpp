/*
 * Starts the tween the scene's settings ask for and keeps its handle, so the next Play can stop
 * it.
 */
#include "platform/tween/tween_animation.h"

#include "platform/engine/operations.h"

void TweenAnimation::Play() {
  // Otherwise an unfinished run would keep writing the same transform beside the new one.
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

void TweenAnimation::RegisterOperations() {
  Operations::Add("Play", &TweenAnimation::Play);  // the knocked-away props' tweens
}
