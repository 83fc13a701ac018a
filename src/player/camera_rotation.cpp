#include "player/camera_rotation.h"

#include "platform/engine/time.h"

void CameraRotation::Start() {
  if (target) offset = transform()->position() - target->position();
}

void CameraRotation::Update() {
  if (!target) return;
  transform()->RotateAround(target->position(), Vec3::up, rotationSpeed * Time::deltaTime);
  transform()->LookAt(target->position());
}
