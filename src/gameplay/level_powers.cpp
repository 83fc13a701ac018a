/*
 * Runs the hero's powers on two clocks. The laser is polled: AttackFire only sets a flag in
 * powerSet, and FixedStep turns it into beam, charge and target on each physics step. The Hulk,
 * the tears and the jump camera are coroutines on the host that undo their own effects after fixed
 * waits, with the same durations given to powerSet.powerTimers. Both timed powers share one
 * animator pose and the level's NotDamagePlayer flag.
 */
#include "gameplay/level_powers.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/level.h"
#include "core/powers.h"
#include "core/show.h"
#include "gameplay/level_ads.h"
#include "gameplay/level_references.h"
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/time.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/kit/third_person_camera.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "player/camera_rotation.h"

namespace {
constexpr float kBeamLength = 350;
constexpr float kBeamRaise = 2.6f;         // the beam starts above the camera
// A full charge lasts about 1 / 0.005 = 200 steps that hit something.
constexpr float kChargePerStep = 0.005f;   // used per physics step while the beam hits
constexpr float kRefillRate = 0.2f;        // of the missing charge per second
constexpr float kTurnDegreesPerSecond = 150;
constexpr int kPoseLayer = 7;              // the animator layer of the Hulk / tears pose
// The Hulk: grows, holds the pose, stays huge and immune, then its button rests.
constexpr float kHulkGrow = 0.5f, kHulkPose = 2.0f, kHulkHuge = 23.0f, kHulkRest = 10.0f;
// The tears: the ring grows and stays, then the button rests.
constexpr float kTearsStart = 0.5f, kTearsRing = 10.0f, kTearsRest = 10.0f;
constexpr float kJumpCameraSeconds = 4;    // the wide camera and the landing damage of a high jump

void SetInteractable(const Ref<GameObject>& button, bool value) {
  if (!button) return;
  if (Button* b = button->GetComponent<Button>()) b->interactable = value;
}

// Drops the vertical part, so (1, 5, 0) gives the heading of (1, 0, 0) and the body stays upright
// when the camera looks up or down.
Quaternion YawOf(const Vector3& direction) {
  Vector3 flat = direction;
  flat.y = 0;
  return LookRotation(flat, Vec3::up);
}
}  // namespace

// ---- Laser ----

void LevelPowers::AttackFire(bool check) {
  powerSet.fireNow = check;
  // Releasing the button is what forgets the target; StopBeam leaves Enemy as it is.
  if (!check) powerSet.Enemy = nullptr;
}

void LevelPowers::FixedStep() {
  if (powerSet.fireNow) StartBeam();
  // A second test and not an else: StartBeam can clear fireNow when the charge runs out, yet still
  // lights the beam further down. This call puts it out in the same step.
  if (!powerSet.fireNow) StopBeam();
  if (!refs_.FireBeamCharge || !powerSet.CheckRefillFireBeam || powerSet.fireNow) return;
  const float charge = refs_.FireBeamCharge->fillAmount();
  if (charge >= 1) return;
  // The gain shrinks as the charge nears full. With a step of 0.02 s and a charge of 0.5 it is 0.5
  // * 0.004 = 0.002. The clamp keeps a long step from passing 1.
  refs_.FireBeamCharge->SetFillAmount(charge + (1 - charge) * std::clamp(Time::fixedDeltaTime * kRefillRate, 0.0f, 1.0f));
  if (refs_.FireBeamCharge->fillAmount() == 1) powerSet.CheckRefillFireBeam = false;
}

void LevelPowers::StartBeam() {
  if (!refs_.MainPlayerCam || !refs_.FireBeamCharge) return;
  Transform* cam = refs_.MainPlayerCam->transform();
  RaycastHit hit;
  // With nothing hit within range no charge is used, and the beam's effects and Enemy stay as the
  // last step left them.
  if (!Physics::Raycast(cam->position() + Vector3(0, kBeamRaise, 0), cam->forward(), hit, kBeamLength)) return;
  // The turn is limited per step: a step of 0.02 s allows 0.02 * 150 = 3 degrees.
  const float turn = Time::fixedDeltaTime * kTurnDegreesPerSecond;
  if (refs_.FireBeamCharge->fillAmount() > 0) {
    refs_.FireBeamCharge->SetFillAmount(refs_.FireBeamCharge->fillAmount() - kChargePerStep);
    // The exact test needs the fill to stop at 0: a charge of 0.003 less 0.005 has to read as 0,
    // not as -0.002.
    if (refs_.FireBeamCharge->fillAmount() == 0) {
      powerSet.CheckRefillFireBeam = true;
      StopBeam();
    } else {
      powerSet.CheckRefillFireBeam = false;
    }
  }
  Show(refs_.FireBeamParticle, true);
  if (refs_.lineRenderer) {
    refs_.lineRenderer->SetEnabled(true);
    Transform* beam = refs_.lineRenderer->transform();
    // The beam follows the camera's full rotation, while the player below takes only its heading.
    beam->SetRotation(RotateTowards(beam->rotation(), cam->rotation(), turn));
  }
  Debug::Log("Enter");
  Debug::Log(hit.collider->gameObject()->name());
  if (refs_.Player) {
    Transform* root = refs_.Player->transform();
    root->SetRotation(RotateTowards(root->rotation(), YawOf(cam->forward()), turn));
  }
  // Point 0 can be written only if the line has at least one point.
  if (refs_.lineRenderer && refs_.lineRenderer->positionCount() > 0) {
    refs_.lineRenderer->SetPosition(0, Vector3(0, 0, -host_.transform()->position().z));
  }
  // Holds whatever collider the ray met, a wall as well as an enemy; nothing here tells them
  // apart.
  powerSet.Enemy = hit.collider->transform();
}

// FixedStep calls this on every step without fire, so it must stay cheap and repeatable. It also
// re-arms the refill each time.
void LevelPowers::StopBeam() {
  Show(refs_.FireBeamParticle, false);
  if (refs_.lineRenderer) refs_.lineRenderer->SetEnabled(false);
  powerSet.CheckRefillFireBeam = true;
  powerSet.fireNow = false;
}

// ---- Hulk and tears ----

// Hulk and tears share the power pose: the "Hulk" parameter on the pose layer, with their own particles.
void LevelPowers::SetPose(bool on, const Ref<GameObject>& particles) {
  // The parameter selects the pose and the layer weight makes it visible, so the two are switched
  // together here; the timed sequences lower them one after the other.
  if (playerAnimator) {
    playerAnimator->SetBool("Hulk", on);
    playerAnimator->SetLayerWeight(kPoseLayer, on ? 1.0f : 0.0f);
  }
  Show(particles, on);
}

void LevelPowers::PlayHulk() { SetPose(true, refs_.HulkParticles); }

void LevelPowers::StopHulk() { SetPose(false, refs_.HulkParticles); }

void LevelPowers::PlayTears() { SetPose(true, refs_.TearParticles); }

// A timed power: its button rests and the player cannot be hurt until its sequence says otherwise.
void LevelPowers::StartTimedPower(const PowerInfo& power, Coroutine sequence, const Ref<GameObject>& badge) {
  SetInteractable(refs_.PowerButton(powers::IndexOf(power)), false);
  level_.NotDamagePlayer = true;
  host_.StartCoroutine(std::move(sequence));
  ads_.ApplyFirstUseAdRule(power, badge);
}

void LevelPowers::ShowHulk() {
  PlayHulk();
  // The timer gets 0.5 + 2 + 23 = 25.5 s of power and 10 s of rest, the same sums DisableHulk
  // waits through. Change the shared constants, not one side.
  powerSet.powerTimers.Start(powers::kPowers[powers::Hulk].button, Time::time, kHulkGrow + kHulkPose + kHulkHuge, kHulkRest);
  StartTimedPower(powers::kPowers[powers::Hulk], DisableHulk(), refs_._hulkAdIcon);
}

// Measured from the start: growth begins at 0.5 s and ends at 1.5 s, when the pose parameter and
// particles go; the layer fades out of use at 2.5 s; size and immunity end at 25.5 s; the button
// returns at 35.5 s.
Coroutine LevelPowers::DisableHulk() {
  co_await Wait{kHulkGrow};
  if (refs_.Player) {
    Tween::Scale(refs_.Player->transform(), Vector3(1.5f), 1.0f, Tween::Ease::OutBack).OnComplete(&host_, [this] {
      if (playerAnimator) playerAnimator->SetBool("Hulk", false);
      Show(refs_.HulkParticles, false);
    });
  }
  co_await Wait{kHulkPose};
  if (playerAnimator) playerAnimator->SetLayerWeight(kPoseLayer, 0);
  co_await Wait{kHulkHuge};
  if (refs_.Player) Tween::Scale(refs_.Player->transform(), Vec3::one, 0.2f);
  level_.NotDamagePlayer = false;
  co_await Wait{kHulkRest};
  SetInteractable(refs_.Hulkbtn, true);
}

void LevelPowers::ShowTears() {
  PlayTears();
  // 0.5 + 10 = 10.5 s of power, then 10 s of rest, so the button returns after 20.5 s.
  powerSet.powerTimers.Start(powers::kPowers[powers::Tears].button, Time::time, kTearsStart + kTearsRing, kTearsRest);
  StartTimedPower(powers::kPowers[powers::Tears], DisableTears(), refs_._tearAdIcon);
}

Coroutine LevelPowers::DisableTears() {
  co_await Wait{kTearsStart};
  Show(refs_.ActionButtons, false);
  Show(refs_.TearsCircle, true);
  // Growth takes 5 of the ring's 10 seconds; for the rest it stays at full size.
  if (refs_.TearsCircle) Tween::Scale(refs_.TearsCircle->transform(), Vector3(6), 5.0f);
  co_await Wait{kTearsRing};
  Show(refs_.ActionButtons, true);
  if (refs_.TearsCircle) {
    // Scaling to zero also lets the next use grow the ring from nothing. The pose parameter and
    // the particles go when this tween completes.
    Tween::Scale(refs_.TearsCircle->transform(), Vec3::zero, 0.2f).OnComplete(&host_, [this] {
      if (playerAnimator) playerAnimator->SetBool("Hulk", false);
      Show(refs_.TearParticles, false);
    });
  }
  Show(refs_.TearsCircle, false);
  level_.NotDamagePlayer = false;
  if (playerAnimator) playerAnimator->SetLayerWeight(kPoseLayer, 0);
  co_await Wait{kTearsRest};
  SetInteractable(refs_.Tearsbtn, true);
}

// ---- High jump ----

vCameraState* LevelPowers::JumpCameraState(const char* caller) {
  // Any missing link, from the camera object to an empty state list, ends in the same warning and
  // a null result that callers must test.
  vThirdPersonCamera* camera = refs_.MainPlayerCam ? refs_.MainPlayerCam->GetComponent<vThirdPersonCamera>() : nullptr;
  const auto list = camera ? camera->CameraStateList() : nullptr;
  if (!list || list->states.empty()) {
    Debug::LogWarning(std::string("GameManager.") + caller + ": the orbit camera has no camera state; the jump camera is skipped");
    return nullptr;
  }
  return &list->states.front();
}

void LevelPowers::ShowJumpCamera() {
  vCameraState* state = JumpCameraState("ShowJumpCamera");
  // Without a state neither the timer nor the delayed reset starts, and clearing the jump flag is
  // left to HighJumpLanded.
  if (state == nullptr) return;
  state->fieldOfView = 80;
  powerSet.powerTimers.Start(powers::kPowers[powers::HighJump].button, Time::time, kJumpCameraSeconds, 0);
  host_.StartCoroutine(DecreaseJumpCameraFOV(kJumpCameraSeconds));
}

Coroutine LevelPowers::DecreaseJumpCameraFOV(float time) {
  co_await Wait{time};
  // The state is looked up again after the wait instead of being kept across it, since the camera
  // may have gone meanwhile. The view returns to a fixed 60, not to a remembered value.
  if (vCameraState* state = JumpCameraState("DecreaseJumpCameraFOV")) state->fieldOfView = 60;
  SetPlayerJumped(false);
}

// Outside a power jump the caller's list is emptied and nobody is hurt. During one, each enemy
// still present drops to zero health and the list is not cleared here.
void LevelPowers::JumpDamageEffect(std::vector<Ref<vControlAIMelee>>* list) {
  if (list == nullptr) return;
  if (!PlayerJumped()) {
    list->clear();
    return;
  }
  // By index: a death handler runs inside ChangeHealth and may touch the list.
  for (std::size_t i = 0; i < list->size(); ++i) {
    // The Ref is copied out of the list, so it stays valid if the handler resizes the list.
    if (Ref<vControlAIMelee> enemy = (*list)[i]) enemy->ChangeHealth(0);
  }
}

void LevelPowers::HighJumpLanded() {
  powerSet.InterBlockHighJump = false;
  SetPlayerJumped(false);
}

// ---- Cameras ----

void LevelPowers::EnableRotationCamera() { SwitchToRotationCamera(true); }

void LevelPowers::DisableRotationCamera() { SwitchToRotationCamera(false); }

// The two cameras are switched in opposite directions, and a missing orbit camera does not keep
// the circling one from being switched.
void LevelPowers::SwitchToRotationCamera(bool rotation) {
  if (vThirdPersonCamera* orbit = refs_.MainPlayerCam ? refs_.MainPlayerCam->GetComponent<vThirdPersonCamera>() : nullptr) {
    orbit->SetEnabled(!rotation);
  } else {
    Debug::LogWarning("GameManager: MainPlayerCam has no orbit camera to switch");
  }
  if (refs_.PlayerRotationCam) refs_.PlayerRotationCam->SetEnabled(rotation);
}
