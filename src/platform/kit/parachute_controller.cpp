/*
 * Switches a character between normal locomotion and a steered glide. Opening sets
 * isUsingParachute, locks the controller's movement and turns gravity off; from then on
 * FixedUpdate sets the body's whole velocity until the controller reports ground. Landing and
 * disabling both go through StopGliding, which gives movement and gravity back, but only landing
 * runs the hook and onClosed.
 */
#include "platform/kit/parachute_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/input/touch_input.h"
#include "platform/log/debug.h"

void vParachuteController::Awake() {
  if (!tpController) tpController = gameObject()->GetComponent<vThirdPersonController>();
}

void vParachuteController::canUseParachute(bool value) {
  const bool enabling = value && !canUseParachute_;
  canUseParachute_ = value;
  if (enabling) onEnable.Invoke();
}

void vParachuteController::OpenParachute() {
  if (isUsingParachute) return;
  if (!tpController) {
    Debug::LogWarning("vParachuteController on " + gameObject()->Path() + " has no vThirdPersonController; it cannot glide or land");
    return;
  }
  isUsingParachute = true;
  tpController->lockMovement = true;
  if (tpController->body) tpController->body->SetUseGravity(false);
  onOpened.Invoke();
}

void vParachuteController::Update() {
  if (canUseParachute_ && !isUsingParachute && tpController && !tpController->isGrounded &&
      Input::GetKeyDown(openKey)) {
    OpenParachute();
  }
}

void vParachuteController::FixedUpdate() {
  if (!isUsingParachute || !tpController) return;
  if (tpController->isGrounded) {
    CloseParachute();
    return;
  }
  // At a full stick with the default speeds the body moves 6 m/s sideways and 3 m/s down; without
  // canMove it sinks straight down.
  const Vector3 steer = canMove ? tpController->MoveDirection() * glideSpeed : Vec3::zero;
  if (tpController->body) tpController->body->SetVelocity({steer.x, -fallSpeed, steer.z});
  // A near-zero direction gives no usable facing, so an idle stick keeps the last rotation.
  if (glm::length(steer) > 0.05f) transform()->SetRotation(LookRotation({steer.x, 0, steer.z}));
}

void vParachuteController::StopGliding() {
  isUsingParachute = false;
  if (!tpController) return;
  tpController->lockMovement = false;
  if (tpController->body) tpController->body->SetUseGravity(true);
}

void vParachuteController::CloseParachute() {
  // The glide is already off when the hook and the event run, so they see gravity and locomotion
  // restored.
  StopGliding();
  if (onCloseHook) onCloseHook();
  onClosed.Invoke();
}

void vParachuteController::OnDisable() {
  if (isUsingParachute) StopGliding();
}

void vParachuteController::RegisterOperations() {
  Operations::Add("OpenParachute", &vParachuteController::OpenParachute);
}
