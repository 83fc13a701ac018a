/*
 * Carries the camera around its target a little each frame; without a target it stays put, and
 * Start warns once.
 */
#include "player/camera_rotation.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"

void CameraRotation::Start() {
  if (!target) {
    Debug::LogWarning("CameraRotation on " + gameObject()->Path() + ": no target to circle; the camera stands still");
    return;
  }
  offset = transform()->position() - target->position();
}

void CameraRotation::Update() {
  if (!target) return;
  transform()->RotateAround(target->position(), Vec3::up, rotationSpeed * Time::deltaTime);
  // Aimed after the move, so the view stays centred even when the target itself has moved since
  // the last frame.
  transform()->LookAt(target->position());
}
