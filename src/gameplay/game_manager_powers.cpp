// The powers the game manager runs itself: the laser and its charge, Hulk, tears, the jump
// camera and jump damage, the switch to the circling camera, the first-use advert rule and the
// enemy respawn.
#include <algorithm>
#include <string>

#include "ads/ads_remote_settings.h"
#include "ads/send_analytics.h"
#include "core/powers.h"
#include "core/pref_data.h"
#include "core/show.h"
#include "gameplay/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/kit/control_ai_melee.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/lock_on.h"
#include "platform/kit/third_person_camera.h"
#include "platform/log/debug.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "player/camera_rotation.h"
#include "player/player_controller.h"

namespace {
constexpr float kBeamLength = 350;
constexpr float kBeamRaise = 2.6f;         // the beam starts above the camera
// With 1 as full, the charge lasts about 200 steps of hitting, since 1 / 0.005 = 200.
constexpr float kChargePerStep = 0.005f;   // used per physics step while the beam hits
constexpr float kRefillRate = 0.2f;        // of the missing charge per second
constexpr float kTurnDegreesPerSecond = 150;
constexpr int kPoseLayer = 7;              // the animator layer of the Hulk / tears pose
// The Hulk: grows, holds the pose, stays huge and immune, then its button rests.
constexpr float kHulkGrow = 0.5f, kHulkPose = 2.0f, kHulkHuge = 23.0f, kHulkRest = 10.0f;
// The tears: the ring grows and stays, then the button rests.
constexpr float kTearsStart = 0.5f, kTearsRing = 10.0f, kTearsRest = 10.0f;
constexpr float kJumpCameraSeconds = 4;    // the wide camera and the landing damage of a high jump

// A missing object, or one without a Button, is passed over quietly, so a scene may leave a
// power's button out.
void SetInteractable(const Ref<GameObject>& button, bool value) {
  if (!button) return;
  if (Button* b = button->GetComponent<Button>()) b->interactable = value;
}

bool AdIconsAllowed() { return AdsRemoteSettings::Instance().ShowAdIcons; }

// The height is dropped so that the player turns to the camera's heading but stays upright when
// the camera looks up or down.
Quaternion YawOf(const Vector3& direction) {
  Vector3 flat = direction;
  flat.y = 0;
  return LookRotation(flat, Vec3::up);
}
}  // namespace

// ---- Laser ----

void GameManager::AttackFire(bool check) {
  // Only the request is stored here; FixedUpdate starts or stops the beam on its next step.
  // Letting go also drops the target that StartBeam writes on each step whose ray hits.
  powerSet.fireNow = check;
  if (!check) powerSet.Enemy = nullptr;
}

// Runs the laser once per physics step, firing or stopping first and refilling last. Because of
// that order, the step that empties the charge and clears fireNow can already regain a little.
void GameManager::FixedUpdate() {
  if (powerSet.fireNow) StartBeam();
  // Tested afresh instead of with an else: when the charge runs out, StartBeam clears fireNow but
  // still goes on to show the beam, and this second test hides it within the same step.
  if (!powerSet.fireNow) StopBeam();
  if (!FireBeamCharge || !powerSet.CheckRefillFireBeam || powerSet.fireNow) return;
  const float charge = FireBeamCharge->fillAmount();
  if (charge >= 1) return;
  // A share of the missing part comes back, so the refill slows as it nears full. With a step of
  // 0.02 s the share is 0.02 * 0.2 = 0.004, which takes 0.5 to 0.502 and 0.9 to 0.9004. The clamp
  // keeps a long step from overshooting 1.
  FireBeamCharge->SetFillAmount(charge + (1 - charge) * std::clamp(Time::fixedDeltaTime * kRefillRate, 0.0f, 1.0f));
  if (FireBeamCharge->fillAmount() == 1) powerSet.CheckRefillFireBeam = false;
}

void GameManager::StartBeam() {
  // The charge is kept in the image's fill amount, so without that image there is nothing to spend
  // and no beam.
  if (!MainPlayerCam || !FireBeamCharge) return;
  Transform* cam = MainPlayerCam->transform();
  RaycastHit hit;
  // On a miss nothing changes: no charge is spent, and the particles, the line and Enemy stay as
  // the last step left them.
  if (!Physics::Raycast(cam->position() + Vector3(0, kBeamRaise, 0), cam->forward(), hit, kBeamLength)) return;
  // The most that the beam and the player may each turn in this step, 3 degrees at 0.02 s, so both
  // swing after the camera and do not snap to it.
  const float turn = Time::fixedDeltaTime * kTurnDegreesPerSecond;
  if (FireBeamCharge->fillAmount() > 0) {
    FireBeamCharge->SetFillAmount(FireBeamCharge->fillAmount() - kChargePerStep);
    if (FireBeamCharge->fillAmount() == 0) {
      powerSet.CheckRefillFireBeam = true;
      StopBeam();
    } else {
      powerSet.CheckRefillFireBeam = false;
    }
  }
  Show(FireBeamParticle, true);
  if (lineRenderer) {
    lineRenderer->SetEnabled(true);
    Transform* beam = lineRenderer->transform();
    beam->SetRotation(RotateTowards(beam->rotation(), cam->rotation(), turn));
  }
  Debug::Log("Enter");
  Debug::Log(hit.collider->gameObject()->name());
  if (Player) {
    Transform* root = Player->transform();
    root->SetRotation(RotateTowards(root->rotation(), YawOf(cam->forward()), turn));
  }
  if (lineRenderer && lineRenderer->positionCount() > 0) {
    lineRenderer->SetPosition(0, Vector3(0, 0, -transform()->position().z));
  }
  powerSet.Enemy = hit.collider->transform();
}

// This also runs on every step without fire, so it must stay cheap and repeatable. Clearing
// fireNow keeps the beam off after the charge runs out, until AttackFire(true) asks again.
void GameManager::StopBeam() {
  Show(FireBeamParticle, false);
  if (lineRenderer) lineRenderer->SetEnabled(false);
  powerSet.CheckRefillFireBeam = true;
  powerSet.fireNow = false;
}

// ---- Hulk and tears ----

// Hulk and tears share the power pose: the "Hulk" parameter on the pose layer, with their own particles.
void GameManager::SetPose(bool on, const Ref<GameObject>& particles) {
  // The sequences below end the parameter and the layer weight at different moments, so they set
  // each directly and do not call this with false.
  if (playerAnimator) {
    playerAnimator->SetBool("Hulk", on);
    playerAnimator->SetLayerWeight(kPoseLayer, on ? 1.0f : 0.0f);
  }
  Show(particles, on);
}

void GameManager::PlayHulk() { SetPose(true, HulkParticles); }
void GameManager::StopHulk() { SetPose(false, HulkParticles); }
void GameManager::PlayTears() { SetPose(true, TearParticles); }

// A timed power: its button rests and the player cannot be hurt until its sequence says otherwise.
void GameManager::StartTimedPower(const PowerInfo& power, Coroutine sequence, const Ref<GameObject>& badge) {
  // Nothing here undoes the disabled button or NotDamagePlayer. The sequence passed in must
  // restore both, or the button stays dead and the player immune.
  SetInteractable(PowerButton(powers::IndexOf(power)), false);
  NotDamagePlayer = true;
  StartCoroutine(std::move(sequence));
  ApplyFirstUseAdRule(power, badge);
}

void GameManager::ShowHulk() {
  PlayHulk();
  // The timer is given the constants DisableHulk waits on, so the two agree: 0.5 + 2 + 23 = 25.5 s
  // active, then 10 s of rest.
  powerSet.powerTimers.Start(powers::kPowers[powers::Hulk].button, Time::time, kHulkGrow + kHulkPose + kHulkHuge, kHulkRest);
  StartTimedPower(powers::kPowers[powers::Hulk], DisableHulk(), _hulkAdIcon);
}

// Counted from the start: growth begins at 0.5 s and ends at 1.5 s, when the parameter and
// particles go off; the pose layer fades out of use at 2.5 s; size and damage return at 25.5 s;
// the button at 35.5 s.
Coroutine GameManager::DisableHulk() {
  co_await Wait{kHulkGrow};
  if (Player) {
    Tween::Scale(Player->transform(), Vector3(1.5f), 1.0f, Tween::Ease::OutBack).OnComplete(this, [this] {
      if (playerAnimator) playerAnimator->SetBool("Hulk", false);
      Show(HulkParticles, false);
    });
  }
  co_await Wait{kHulkPose};
  if (playerAnimator) playerAnimator->SetLayerWeight(kPoseLayer, 0);
  co_await Wait{kHulkHuge};
  if (Player) Tween::Scale(Player->transform(), Vec3::one, 0.2f);
  NotDamagePlayer = false;
  co_await Wait{kHulkRest};
  SetInteractable(Hulkbtn, true);
}

void GameManager::ShowTears() {
  PlayTears();
  powerSet.powerTimers.Start(powers::kPowers[powers::Tears].button, Time::time, kTearsStart + kTearsRing, kTearsRest);
  StartTimedPower(powers::kPowers[powers::Tears], DisableTears(), _tearAdIcon);
}

// Counted from the start: the ring replaces the action buttons at 0.5 s and reaches its full size
// at 5.5 s. At 10.5 s the buttons and damage return, and at 20.5 s the power's own button does.
Coroutine GameManager::DisableTears() {
  co_await Wait{kTearsStart};
  Show(ActionButtons, false);
  Show(TearsCircle, true);
  if (TearsCircle) Tween::Scale(TearsCircle->transform(), Vector3(6), 5.0f);
  co_await Wait{kTearsRing};
  Show(ActionButtons, true);
  if (TearsCircle) {
    Tween::Scale(TearsCircle->transform(), Vec3::zero, 0.2f).OnComplete(this, [this] {
      if (playerAnimator) playerAnimator->SetBool("Hulk", false);
      Show(TearParticles, false);
    });
  }
  Show(TearsCircle, false);
  NotDamagePlayer = false;
  if (playerAnimator) playerAnimator->SetLayerWeight(kPoseLayer, 0);
  co_await Wait{kTearsRest};
  SetInteractable(Tearsbtn, true);
}

// ---- High jump ----

vCameraState* GameManager::JumpCameraState(const char* caller) {
  vThirdPersonCamera* camera = MainPlayerCam ? MainPlayerCam->GetComponent<vThirdPersonCamera>() : nullptr;
  const auto list = camera ? camera->CameraStateList() : nullptr;
  if (!list || list->states.empty()) {
    Debug::LogWarning(std::string("GameManager.") + caller + ": the orbit camera has no camera state; the jump camera is skipped");
    return nullptr;
  }
  // This points into the camera's own list, so a write changes the live state. Callers look it up
  // anew after a wait and do not hold it.
  return &list->states.front();
}

void GameManager::ShowJumpCamera() {
  vCameraState* state = JumpCameraState("ShowJumpCamera");
  if (state == nullptr) return;
  state->fieldOfView = 80;
  // The rest is 0 because this power has no cooldown; the timer spans just the wide view.
  powerSet.powerTimers.Start(powers::kPowers[powers::HighJump].button, Time::time, kJumpCameraSeconds, 0);
  StartCoroutine(DecreaseJumpCameraFOV(kJumpCameraSeconds));
}

Coroutine GameManager::DecreaseJumpCameraFOV(float time) {
  co_await Wait{time};
  if (vCameraState* state = JumpCameraState("DecreaseJumpCameraFOV")) state->fieldOfView = 60;
  // Outside the camera test, so the jump's damage window closes even if the camera has gone by
  // now.
  SetPlayerJumped(false);
}

void GameManager::JumpDamageEffect(std::vector<Ref<vControlAIMelee>>* list) {
  if (list == nullptr) return;
  // Enemies gathered outside a high jump are forgotten, so they are not hit by a later landing.
  if (!PlayerJumped()) {
    list->clear();
    return;
  }
  // By index: a death handler runs inside ChangeHealth and may touch the list.
  for (std::size_t i = 0; i < list->size(); ++i) {
    // The handle is copied because the handler may remove or move the list's own element during
    // the call.
    if (Ref<vControlAIMelee> enemy = (*list)[i]) enemy->ChangeHealth(0);
  }
}

// ---- Cameras ----

void GameManager::EnableRotationCamera() { SwitchToRotationCamera(true); }
void GameManager::DisableRotationCamera() { SwitchToRotationCamera(false); }

// The two cameras are switched in opposite directions, so that one drives the view at a time. A
// missing orbit camera is logged, and the circling one is still switched.
void GameManager::SwitchToRotationCamera(bool rotation) {
  if (vThirdPersonCamera* orbit = MainPlayerCam ? MainPlayerCam->GetComponent<vThirdPersonCamera>() : nullptr) {
    orbit->SetEnabled(!rotation);
  } else {
    Debug::LogWarning("GameManager: MainPlayerCam has no orbit camera to switch");
  }
  if (PlayerRotationCam) PlayerRotationCam->SetEnabled(rotation);
}

// ---- First-use advert rule ----

void GameManager::ApplyFirstUseAdRule(const PowerInfo& power, const Ref<GameObject>& badge) {
  const FirstUseAdRule& rule = power.firstUse;
  // The stored value decides: the first use finds 0, shows the badge and stores 1; the second
  // finds 1 and shows the advert.
  if (PrefData::GetFirstUse(rule.key) != 0) {
    ShowInterstitial(rule.placement);
    SendAnalytics::SendProgressionEvent(rule.event);
    return;
  }
  if (AdIconsAllowed()) Show(badge, true);
  // Stored whether or not badges are allowed, otherwise turning them off would make every use
  // free.
  PrefData::SetFirstUse(rule.key, 1);
}

void GameManager::ShowInterstitialOnSprint() {
  ApplyFirstUseAdRule(powers::kPowers[powers::SpeedBoost], _sprintAdIcon);
}

void GameManager::ShowJumpAdIcon() {
  if (AdIconsAllowed()) Show(_jumpAdIcon, true);
}

// Every jump of the player's controller ends here; the first in a mode is free.
void GameManager::OnJumpEnd() {
  // The same rule as ApplyFirstUseAdRule, written out with the jump's own counter.
  if (PrefData::GetFirstHighJump() == 0) {
    PrefData::SetFirstHighJump(1);
    ShowJumpAdIcon();
    return;
  }
  ShowInterstitial("_HighJump");
  SendAnalytics::SendProgressionEvent("_HighJump");
}

// ---- Enemy respawn ----

Coroutine GameManager::DelaySpawnEnemy(Ref<vControlAIMelee> enemy) {
  co_await Wait{3.0f};
  Debug::Log("RespawnEnemy");
  // Tested after the wait, as the enemy may be destroyed during those three seconds.
  if (!enemy) {
    Debug::LogWarning("GameManager.DelaySpawnEnemy: the enemy was destroyed before it could come back");
    co_return;
  }
  // The range tests come first because the last one indexes the list with PlayerIndex.
  if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(enemySpawnPoints.size()) ||
      enemySpawnPoints[PlayerIndex].SpawnPoints.empty()) {
    Debug::LogWarning("GameManager.DelaySpawnEnemy: no respawn points in set " + std::to_string(PlayerIndex));
    co_return;
  }
  const auto& points = enemySpawnPoints[PlayerIndex].SpawnPoints;
  const int count = static_cast<int>(points.size());
  // An enemy under a parent is moved by that parent, which keeps its offset within it.
  Transform* body = enemy->transform()->parent() ? enemy->transform()->parent() : enemy->transform();
  // Place and facing are drawn separately, so an enemy may stand at one point and face as another
  // does. An empty entry leaves that part unchanged.
  if (const Ref<Transform>& place = points[Random::Range(0, count)]) body->SetPosition(place->position());
  if (const Ref<Transform>& facing = points[Random::Range(0, count)]) body->SetRotation(facing->rotation());
  enemy->ChangeHealth(100);
  enemy->isDead = false;
  if (PlayerController* player = PlayerController::instance.get()) {
    // The lock is reset whichever enemy it was on, so the player must pick a target again.
    if (player->lockOn) player->lockOn->ResetLockOn();
    player->DetectTarget = false;
  }
}

// Nothing keeps a handle to a respawn, so there is none to stop.
void GameManager::CancelOnDeathEnemy() {}
