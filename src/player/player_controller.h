#pragma once
// The game's own component on the player character, on top of the controller kit: it notices
// enemies coming near (the detection sphere) and locks on, fires the rocket power, swaps the
// animator set between parachute, free walk and free climb, switches the visible character model,
// shows or hides the action buttons, and hangs the game's steps on the kit's hooks (parachute
// landing, free climbing, the hard landing of the ground check, the lock-on input step).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/game_object.h"

class Animator;
class SphereCollider;
class vControlAIMelee;
class vFreeClimb;
class vLockOn;
class vMeleeCombatInput;
class vParachuteController;
class vThirdPersonCamera;
class vThirdPersonController;
struct vCameraStateList;

class PlayerController final : public Component {
  COMPONENT(PlayerController)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name

  bool CollidedWithWall = false;       // on a climbable wall: no special-attack model, climb set on reset
  bool ActiveParachuteAnimator = true; // until the parachute set has been applied once
  bool DetectTarget = false;           // an enemy is near and the lock-on step may act

  Template RocketTemplate;             // the rocket projectile
  Ref<GameObject> CrackParticle;       // ground-crack effect of a hard landing
  Ref<SphereCollider> Collider;        // the detection sphere; off while a rocket is fired
  Ref<Transform> RocketSpawnPoint;
  Ref<Transform> MainPlayer;           // the player's root, turned toward the target or the camera
  Ref<Transform> EnemyRef;             // the last enemy that came near; none once one leaves
  Ref<Transform> PlayerCamera;         // its angles aim the rocket
  Ref<Transform> GrapplingHookLauncher;  // the rope's start, read by the grappling hook

  // Animator controller sets, by name.
  std::string MainAnimatorController;  // free walk
  std::string ParachuteAnimator;
  std::string FreeClimbAnimator;
  Ref<Animator> PlayerAnimator;

  // The kit on the player.
  Ref<vLockOn> lockOn;
  Ref<vThirdPersonController> thirdPersonController;
  Ref<vMeleeCombatInput> meleeCombatInput;
  Ref<vFreeClimb> freeClimb;
  Ref<vParachuteController> ParachuteController;  // used by the level flow
  Ref<vThirdPersonCamera> tpCamera;               // the orbit camera whose state list is swapped
  std::shared_ptr<vCameraStateList> ParachuteCameraState;  // while gliding
  std::shared_ptr<vCameraStateList> DefaultCamState;       // on foot

  // The enemies inside the detection sphere, for the jump damage; the scene decides whether the
  // list exists (without it nothing is collected).
  std::optional<std::vector<Ref<vControlAIMelee>>> AiControllerAfterJumpEffect;

  Ref<GameObject> _rocketAdIcon;  // ad badge on the rocket button
  Ref<GameObject> RocketButton;
  Ref<GameObject> ActionButtons;

  void ChangeDetectTarget(bool check) { DetectTarget = check; }
  void ActiveRocket();
  void TargetLock();
  void ResetTarget();
  void ChangeParachuteAnimator();
  void ChangeRopeAnimator(bool check);
  void ChangeFreeWalkAni();
  void DisableActionBtns(bool condition);
  void ReturnJump();  // the kit's return-jump step: the ground crack

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(::Collider* other) override;
  void OnTriggerExit(::Collider* other) override;
  void OnTriggerStay(::Collider* other) override;

  // The game's steps on the kit's hooks (public so that the hooks' owners may be tested alone).
  void OnParachuteLanded();
  void OnClimbStart();
  void OnClimbEnd();
  void CheckHardLanding();
  void LockOnInputStep();

 private:
  void HookIntoKit();
  void SetAnimatorSet(const std::string& controller);
  void ShowModel(bool specialAttack);  // the special-attack model or the normal one
  void SetKitControl(bool enabled);
  void RocketAdRule();
  Coroutine RocketSpawnSequence();
  Coroutine RocketButtonSequence();

  bool hooked_ = false;
};
