/*
 * Each frame the look stick turns the camera first, then the move stick, sprint state and jump key
 * go to the controller. A missing or disabled camera does not hold up the controller, nor the
 * other way round. The look settings belong to the current world, so every input in it shares
 * them.
 */
#include "platform/kit/third_person_input.h"

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/world.h"
#include "platform/input/touch_input.h"

namespace {
struct LookSettings {
  float speed = 1;
  bool invertY = false;
};

LookSettings& Settings() { return World::Current().Part<LookSettings>(); }
}  // namespace

float vThirdPersonInput::lookSpeed() { return Settings().speed; }
void vThirdPersonInput::SetLookSpeed(float speed) { Settings().speed = speed; }
bool vThirdPersonInput::invertLookY() { return Settings().invertY; }
void vThirdPersonInput::SetInvertLookY(bool inverted) { Settings().invertY = inverted; }

void vThirdPersonInput::Awake() {
  if (!cc) cc = gameObject()->GetComponent<vThirdPersonController>();
}

void vThirdPersonInput::Jump() {
  if (cc && cc->isActiveAndEnabled()) cc->Jump();
}

void vThirdPersonInput::Update() {
  if (tpCamera && tpCamera->isActiveAndEnabled()) {
    const LookSettings& settings = Settings();
    // Speed 2 with inversion turns a stick of (0.5, 0.25) into (1, -0.5).
    const Vector2 look = Input::look() * settings.speed;
    tpCamera->RotateCamera(settings.invertY ? Vector2(look.x, -look.y) : look);
  }
  if (!cc || !cc->isActiveAndEnabled()) return;
  // Past the return above, a disabled controller keeps its last stick.
  cc->input = Input::move();
  cc->Sprint(sprintHeld);
  if (Input::GetKeyDown(jumpKey)) cc->Jump();
}

void vThirdPersonInput::RegisterOperations() {
  Operations::Add("Jump", &vThirdPersonInput::Jump);
  Operations::Add("Sprint", &vThirdPersonInput::Sprint);
}
