#include "platform/kit/third_person_input.h"

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/input/touch_input.h"

void vThirdPersonInput::Awake() {
  if (!cc) cc = gameObject()->GetComponent<vThirdPersonController>();
}

void vThirdPersonInput::Jump() {
  if (cc && cc->isActiveAndEnabled()) cc->Jump();
}

void vThirdPersonInput::Update() {
  if (tpCamera && tpCamera->isActiveAndEnabled()) {
    const Vector2 look = Input::look() * lookSpeed;
    tpCamera->RotateCamera(invertLookY ? Vector2(look.x, -look.y) : look);
  }
  if (!cc || !cc->isActiveAndEnabled()) return;
  cc->input = Input::move();
  cc->Sprint(sprintHeld);
  if (Input::GetKeyDown(jumpKey)) cc->Jump();
}

void vThirdPersonInput::RegisterOperations() {
  Operations::Add("Jump", &vThirdPersonInput::Jump);
  Operations::Add("Sprint", &vThirdPersonInput::Sprint);
}
