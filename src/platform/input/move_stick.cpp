/*
 * Follows one finger from Begin until End or Cancel and turns its offset from a moving centre into
 * a stick vector; calls that name another finger change nothing.
 */
#include "platform/input/move_stick.h"

#include <algorithm>

bool MoveStick::Begin(int pointer, Vector2 at, Vector2 screen) {
  if (held() || at.x > screen.x * kLeftShare) return false;
  pointer_ = pointer;
  centre_ = thumb_ = at;
  // value() divides by the radius, so it is kept at one pixel or more.
  radius_ = std::max(screen.y * kRadiusShare, 1.0f);
  return true;
}

void MoveStick::Move(int pointer, Vector2 at) {
  if (pointer != pointer_) return;
  thumb_ = at;
  const Vector2 offset = thumb_ - centre_;
  const float distance = glm::length(offset);
  // With a radius of 100 and the thumb 150 right of the centre, the centre moves 50 right.
  if (distance > radius_) centre_ = thumb_ - offset * (radius_ / distance);
}

bool MoveStick::End(int pointer) {
  if (pointer != pointer_) return false;
  Cancel();
  return true;
}

void MoveStick::Cancel() { pointer_ = -1; }

Vector2 MoveStick::value() const {
  if (!held()) return Vector2(0, 0);
  const Vector2 offset = (thumb_ - centre_) / radius_;
  const float length = glm::length(offset);
  if (length < kDeadZone) return Vector2(0, 0);
  const Vector2 stick(offset.x, -offset.y);  // the screen's y runs down; forward is up
  return length > 1 ? stick / length : stick;
}
