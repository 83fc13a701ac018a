#pragma once
// The kit's third-person controller: camera-relative locomotion from the move stick on a
// Rigidbody and a CapsuleCollider, jumping on a jump timer, sprinting on stamina, and the ground
// check of each physics step. The game hangs its own steps on two hooks: onJumpEnd (the jump
// timer ran out) and onGroundCheck (after each ground check, with isGrounded, isSliding and the
// animator float "VerticalVelocity" up to date).
//
// Each physics step, in order: ground check, "VerticalVelocity", onGroundCheck, the jump step,
// stamina, locomotion. While lockMovement is set (climbing, gliding) the controller keeps its
// ground check and its hooks but leaves the body's velocity and facing to whoever locked it.
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene_event.h"
#include "platform/kit/event.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigid_body.h"

class vThirdPersonController final : public Component {
  COMPONENT(vThirdPersonController)
 public:
  // Locomotion.
  Ref<Transform> cameraTransform;  // the stick moves relative to its yaw; world axes when none
  float moveSpeed = 4;             // metres per second at a full stick
  float sprintSpeed = 6.5f;
  float rotationSpeed = 540;       // degrees per second toward the move direction
  // Jump: while the timer runs the body rises at jumpHeight metres per second.
  float jumpHeight = 5;
  float jumpTimer = 0.3f;
  // Stamina: sprinting drains it per second, a jump costs jumpStamina, it regains per second
  // once staminaRecoveryDelay has passed without either.
  float maxStamina = 200;
  float currentStamina = 200;
  float sprintStamina = 30;
  float jumpStamina = 30;
  float staminaRecovery = 20;
  float staminaRecoveryDelay = 1;
  // Ground check: a ray down from the capsule's centre on groundLayers (leave out the owner's own
  // layer, or the ray finds the owner's capsule).
  float groundMinDistance = 0.1f;  // below the capsule's bottom: grounded at or under this gap
  float groundMaxDistance = 0.5f;  // airborne at or over this gap; in between the flag holds
  float slopeLimit = 45;           // degrees: steeper ground is sliding
  int groundLayers = kDefaultRaycastLayers;

  Ref<Rigidbody> body;             // these three are taken from the object when not set
  Ref<CapsuleCollider> capsule;
  Ref<Animator> animator;

  // State, written by the controller (input by vThirdPersonInput).
  Vector2 input{0, 0};             // the move stick
  bool lockMovement = false;
  bool isGrounded = false;
  bool isSliding = false;
  bool isJumping = false;
  bool isSprinting = false;
  float groundDistance = 0;        // gap between the capsule's bottom and the ground; large in the air
  float groundAngle = 0;           // degrees between the ground's normal and up

  SceneEvent onJumpEnd;
  vEvent<> onGroundCheck;  // every physics step: an event that does not allocate

  // Starts a jump when grounded, not sliding, not locked and with the stamina for it.
  void Jump();
  // The sprint button held or released.
  void Sprint(bool value) { sprintRequested_ = value; }
  // The stick turned into a world direction by the camera's yaw; length up to 1.
  Vector3 MoveDirection() const;

  void Awake() override;
  void FixedUpdate() override;
  void OnDisable() override;  // the body stops moving sideways: nobody steers it any more

 private:
  void CheckGround();
  void WriteVerticalVelocity();
  void ControlJump(float dt);
  void ControlStamina(float dt);
  void Move(float dt);

  float jumpCounter_ = 0;
  float staminaDelayLeft_ = 0;
  bool sprintRequested_ = false;
  bool sprintSpent_ = false;    // stamina ran out: sprinting waits for the button to be let go
};
