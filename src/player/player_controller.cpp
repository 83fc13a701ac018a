/*
 * Turns kit events, trigger contacts and operations called by name into changes of the animator
 * set, camera state, lock-on, rocket and action buttons. Trigger contacts keep DetectTarget,
 * EnemyRef and the jump list up to date, and the lock-on step, the rocket and the jump damage read
 * them later. A rocket shot takes the kit's control away, runs two timed sequences side by side
 * and ends in ResetTarget, which TargetLock schedules as well. The kit's events reach this
 * component only once Start has installed the hooks.
 */
#include "player/player_controller.h"

#include "ads/ads_manager.h"
#include "ads/send_analytics.h"
#include "core/hero_display.h"
#include "core/hero_powers.h"
#include "core/powers.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "platform/animation/animator.h"
#include "platform/engine/operations.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/kit/free_climb.h"
#include "platform/kit/lock_on.h"
#include "platform/kit/melee_combat_input.h"
#include "platform/kit/parachute_controller.h"
#include "platform/kit/third_person_camera.h"
#include "platform/kit/third_person_controller.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "player/damage_rule.h"

namespace {
const std::string kVerticalVelocity = "VerticalVelocity";  // made once: read every physics step
constexpr float kHardLandingSpeed = -12;                  // metres per second, falling

// A null collider counts as untagged, so the trigger handlers need no null check of their own.
bool HasTag(const Collider* collider, const char* tag) { return collider != nullptr && collider->gameObject()->tag == tag; }
}  // namespace

void PlayerController::Awake() {
  gameObject()->scene()->Provide(*this);  // the level, the enemies and the hook ask the scene for the hero
  InstallDamageRule();
}

void PlayerController::Start() {
  HookIntoKit();
  // The stored first-use flag is 1 once the free rocket has been spent, so the badge is back on
  // the button in later sessions.
  if (PrefData::GetFirstUseRocket() == 1) Show(_rocketAdIcon, true);
}

// The hooks hold a handle to this component, so a hook that outlives it does nothing.
void PlayerController::HookIntoKit() {
  // AddListener adds to what is already there, so a second pass would run the climb and landing
  // steps twice per event.
  if (hooked_) return;
  hooked_ = true;
  const Ref<PlayerController> self(this);
  if (ParachuteController) {
    ParachuteController->onCloseHook = [self] {
      if (self) self->OnParachuteLanded();
    };
  }
  if (freeClimb) {
    freeClimb->onClimbStart.AddListener([self] {
      if (self) self->OnClimbStart();
    });
    freeClimb->onClimbEnd.AddListener([self] {
      if (self) self->OnClimbEnd();
    });
  }
  if (thirdPersonController) {
    thirdPersonController->onGroundCheck.AddListener([self] {
      if (self) self->CheckHardLanding();
    });
  }
  if (lockOn) {
    lockOn->lockOnInputStep = [self] {
      if (self) self->LockOnInputStep();
    };
  }
}

// ---- Kit hooks ----

void PlayerController::OnParachuteLanded() {
  ChangeParachuteAnimator();
  if (tpCamera) tpCamera->ChangeStateList(DefaultCamState);
  if (HeroDisplay* display = Service<HeroDisplay>()) display->HideParachute();
}

void PlayerController::OnClimbStart() {
  SetAnimatorSet(FreeClimbAnimator);
  DisableActionBtns(false);
}

void PlayerController::OnClimbEnd() { DisableActionBtns(true); }

// Runs on the kit's ground check and acts only when the player is grounded, not sliding and was
// falling faster than the limit: -15 passes, exactly -12 does not.
void PlayerController::CheckHardLanding() {
  if (!PlayerAnimator || !thirdPersonController) return;
  const bool hard = PlayerAnimator->GetFloat(kVerticalVelocity) < kHardLandingSpeed;
  if (!hard || !thirdPersonController->isGrounded || thirdPersonController->isSliding) return;
  DisableActionBtns(true);
  Show(CrackParticle, true);
  if (HeroPowers* powers = Service<HeroPowers>()) powers->HighJumpLanded();
  // Clears the stored fall speed, so a later check does not take the same value for another hard
  // landing.
  PlayerAnimator->SetFloat(kVerticalVelocity, 0);
}

// Takes the place of the lock-on button: each frame an enemy is near, the lock flips.
void PlayerController::LockOnInputStep() {
  if (DetectTarget && lockOn) lockOn->SetLockOn(!lockOn->isLockingOn());
}

void PlayerController::ReturnJump() { Show(CrackParticle, true); }

// ---- Detection sphere ----

void PlayerController::OnTriggerEnter(::Collider* other) {
  if (!HasTag(other, "Enemy")) return;
  DetectTarget = true;
  EnemyRef = other->transform();
  if (AiControllerAfterJumpEffect) {
    // An object tagged as an enemy but without the melee AI still becomes EnemyRef; it just never
    // enters the jump damage list.
    if (vControlAIMelee* enemy = other->gameObject()->GetComponent<vControlAIMelee>()) AiControllerAfterJumpEffect->push_back(enemy);
  }
  if (lockOn) lockOn->NextTarget();
}

// Any enemy leaving clears the reference and the list, even while others are still inside.
void PlayerController::OnTriggerExit(::Collider* other) {
  if (!HasTag(other, "Enemy")) return;
  if (AiControllerAfterJumpEffect) AiControllerAfterJumpEffect->clear();
  EnemyRef = nullptr;
  DetectTarget = false;
}

void PlayerController::OnTriggerStay(::Collider* other) {
  HeroPowers* powers = Service<HeroPowers>();
  if (!HasTag(other, "Road") || powers == nullptr) return;
  // Passes the component's own list rather than a copy, or null when the scene gave it no list.
  powers->JumpDamageEffect(AiControllerAfterJumpEffect ? &*AiControllerAfterJumpEffect : nullptr);
}

// ---- Rocket ----

void PlayerController::ActiveRocket() {
  // The shot's timeline: control and the detection sphere go off now, the rocket leaves at 0.8 s
  // with control restored, the button returns at 1.0 s, and ResetTarget turns the sphere back on
  // at 1.8 s.
  ShowModel(true);
  if (EnemyRef && MainPlayer) MainPlayer->LookAt(EnemyRef->position());
  SetKitControl(false);
  // Drops a reset still pending from TargetLock or an earlier rocket. With a second shot 1.2 s
  // after the first, the old reset would otherwise come 0.6 s into the new shot and switch the
  // sphere on before its rocket leaves.
  CancelInvoke("ResetTarget");
  StartCoroutine(RocketSpawnSequence());
  if (Collider) Collider->SetEnabled(false);
  StartCoroutine(RocketButtonSequence());
  Show(RocketButton, false);
  RocketAdRule();
}

// The first rocket in a mode is free and shows the badge; later ones show an interstitial unless
// a rocket hit has not yet cleared the block.
void PlayerController::RocketAdRule() {
  const FirstUseAdRule& rule = powers::kPowers[powers::Rocket].firstUse;
  // The flag is written as soon as the free use is taken, so the next call goes on to the
  // interstitial. That path needs no HeroPowers: without one, nothing counts as blocked.
  if (PrefData::GetFirstUse(rule.key) == 0) {
    Show(_rocketAdIcon, true);
    PrefData::SetFirstUse(rule.key, 1);
    return;
  }
  // Leaving here skips the progression event along with the interstitial. A missing ads manager,
  // by contrast, skips only the interstitial and the event is still sent.
  if (const HeroPowers* powers = Service<HeroPowers>(); powers != nullptr && powers->IsRocketBlocked()) return;
  if (AdsManager* ads = AdsOrWarn(*this, "PlayerController.ActiveRocket")) ads->ShowInterstitial(rule.placement);
  SendAnalytics::SendProgressionEvent(rule.event);
}

Coroutine PlayerController::RocketSpawnSequence() {
  co_await Wait{0.8f};
  // The reset is scheduled and control given back before the template check below, so a scene
  // without a rocket does not leave the player frozen or the sphere off.
  Invoke("ResetTarget", [this] { ResetTarget(); }, 1.0f);
  // EnemyRef is tested again because the enemy may have gone during the wait. This turns only the
  // spawn point; the rocket's own rotation comes from the camera.
  if (EnemyRef && RocketSpawnPoint) RocketSpawnPoint->LookAt(EnemyRef->position());
  SetKitControl(true);
  const Vector3 camera = PlayerCamera ? PlayerCamera->eulerAngles() : Vec3::zero;
  if (MainPlayer) MainPlayer->SetRotation(Euler({0, camera.y, 0}));
  if (!RocketTemplate || !RocketSpawnPoint) {
    Debug::LogWarning("PlayerController: no RocketTemplate or RocketSpawnPoint set; no rocket is fired");
    co_return;
  }
  // With camera angles of 10, 90 and 0 the player was turned to yaw 90 and stays upright, while
  // the rocket gets pitch 10 and yaw 90. Camera roll is dropped for both.
  Instantiate(RocketTemplate, RocketSpawnPoint->position(), Euler({camera.x, camera.y, 0}));
}

Coroutine PlayerController::RocketButtonSequence() {
  // On a climbable wall the normal model is requested in place of the special-attack one that
  // ActiveRocket asked for.
  ShowModel(!CollidedWithWall);
  co_await Wait{1.0f};
  ShowModel(false);
  Show(RocketButton, true);
}

void PlayerController::ShowModel(bool specialAttack) {
  if (HeroDisplay* display = Service<HeroDisplay>()) display->ShowSpecialAttackModel(specialAttack);
}

void PlayerController::SetKitControl(bool enabled) {
  if (thirdPersonController) thirdPersonController->SetEnabled(enabled);
  if (meleeCombatInput) meleeCombatInput->SetEnabled(enabled);
}

// ---- Lock-on ----

void PlayerController::TargetLock() {
  // Lowered first, or LockOnInputStep would flip the lock off again on its next run. ResetTarget
  // raises it after 2 s and releases the lock.
  DetectTarget = false;
  if (lockOn) lockOn->SetLockOn(true);
  Invoke("ResetTarget", [this] { ResetTarget(); }, 2.0f);
  Debug::Log("trigger");
}

// The common end of a rocket shot and of a timed lock: it restores the animator set that fits the
// wall state, the sphere, detection and the free camera lock, whichever of them the caller had
// changed.
void PlayerController::ResetTarget() {
  SetAnimatorSet(CollidedWithWall ? FreeClimbAnimator : MainAnimatorController);
  if (Collider) Collider->SetEnabled(true);
  DetectTarget = true;
  if (lockOn) lockOn->SetLockOn(false);
}

// ---- Animator sets and models ----

void PlayerController::SetAnimatorSet(const std::string& controller) {
  if (PlayerAnimator) PlayerAnimator->runtimeAnimatorController = controller;
}

// The first call after creation enters gliding; every later call returns to walking.
void PlayerController::ChangeParachuteAnimator() {
  if (ActiveParachuteAnimator) {
    // Compares the shared state objects themselves, not their contents. Without a camera the
    // answer is no, so the parachute set is still applied.
    const bool alreadyGliding = tpCamera && tpCamera->CameraStateList() == ParachuteCameraState;
    if (!alreadyGliding) SetAnimatorSet(ParachuteAnimator);
    if (tpCamera) tpCamera->ChangeStateList(ParachuteCameraState);
    ActiveParachuteAnimator = false;
  } else {
    if (tpCamera) tpCamera->ChangeStateList(DefaultCamState);
    SetAnimatorSet(MainAnimatorController);
  }
  Debug::Log("CallTime");
}

void PlayerController::ChangeRopeAnimator(bool check) {
  if (HeroDisplay* display = Service<HeroDisplay>()) display->ShowGrapplingModel(check);
}

void PlayerController::ChangeFreeWalkAni() { SetAnimatorSet(MainAnimatorController); }

// The argument is the visibility itself, whatever the name suggests: true shows the buttons and
// false hides them, which is why OnClimbStart passes false.
void PlayerController::DisableActionBtns(bool condition) { Show(ActionButtons, condition); }

void PlayerController::RegisterOperations() {
  // Scenes and scripts find these by the quoted text, so renaming a method must leave its string
  // as it is.
  Operations::Add("ChangeDetectTarget", &PlayerController::ChangeDetectTarget);
  Operations::Add("ActiveRocket", &PlayerController::ActiveRocket);
  Operations::Add("TargetLock", &PlayerController::TargetLock);
  Operations::Add("ResetTarget", &PlayerController::ResetTarget);
  Operations::Add("ChangeParachuteAnimator", &PlayerController::ChangeParachuteAnimator);
  Operations::Add("ChangeRopeAnimator", &PlayerController::ChangeRopeAnimator);
  Operations::Add("ChangeFreeWalkAni", &PlayerController::ChangeFreeWalkAni);
  Operations::Add("DisableActionBtns", &PlayerController::DisableActionBtns);
  Operations::Add("ReturnJump", &PlayerController::ReturnJump);
}
