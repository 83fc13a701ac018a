#pragma once
// The powers a level runs itself: the laser and its charge, the Hulk and the tears with their pose,
// the high jump's wide camera and landing damage, and the switch to the camera that circles the
// hero. The game manager owns one and offers it to the scene as its HeroPowers; a timed power's
// sequence runs on the level.
#include <vector>

#include "core/hero_powers.h"
#include "gameplay/power_set.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/ref.h"

class Animator;
class Component;
class GameObject;
class LevelAds;
class Level;
class LevelReferences;
class vControlAIMelee;
struct PowerInfo;
struct vCameraState;

class LevelPowers final : public HeroPowers {
 public:
  LevelPowers(Component& host, Level& level, LevelReferences& refs, LevelAds& ads)
      : host_(host), level_(level), refs_(refs), ads_(ads) {}

  PowerSet powerSet;             // the powers' state
  Ref<Animator> playerAnimator;  // the hero's, for the power pose; set at level start

  bool PlayerJumped() const { return powerSet.playerJumped; }  // in a power jump: jump damage on
  void SetPlayerJumped(bool value) { powerSet.playerJumped = value; }

  void FixedStep();  // the laser, each physics step
  void AttackFire(bool check);
  void StartBeam();
  void StopBeam();
  void ShowHulk();
  void PlayHulk() override;
  void StopHulk() override;
  Coroutine DisableHulk();
  void ShowTears();
  void PlayTears();
  Coroutine DisableTears();
  void ShowJumpCamera();
  Coroutine DecreaseJumpCameraFOV(float time);
  void JumpDamageEffect(std::vector<Ref<vControlAIMelee>>* list) override;
  void HighJumpLanded() override;
  bool IsRocketBlocked() const override { return powerSet.InterBlockRocket; }
  void RocketLanded() override { powerSet.InterBlockRocket = false; }
  void EnableRotationCamera() override;
  void DisableRotationCamera();

 private:
  void SetPose(bool on, const Ref<GameObject>& particles);
  void StartTimedPower(const PowerInfo& power, Coroutine sequence, const Ref<GameObject>& badge);
  vCameraState* JumpCameraState(const char* caller);  // the orbit camera's first state, or none
  void SwitchToRotationCamera(bool rotation);

  Component& host_;  // runs the timed powers; the laser's line starts at its object
  Level& level_;     // keeps the player unhurt through the timed powers
  LevelReferences& refs_;
  LevelAds& ads_;
};
