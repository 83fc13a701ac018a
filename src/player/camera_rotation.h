#pragma once
// A camera that circles its target about the world up axis, looking at it: the failure and
// success scenes switch to it instead of the orbit camera.
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

class CameraRotation final : public Component {
  COMPONENT(CameraRotation)
 public:
  Ref<Transform> target;
  float rotationSpeed = 10;  // degrees per second
  Vector3 offset{};          // from the target at start; kept for the scene, not used afterwards

  void Start() override;
  void Update() override;
};
