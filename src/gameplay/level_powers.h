#pragma once
// The powers a level runs itself: the laser and its charge, the Hulk and the tears with their pose,
// the high jump's wide camera and landing damage, and the switch to the camera that circles the
// hero. The game manager owns one; a timed power's sequence runs on the level.
#include <vector>

#include "gameplay/power_set.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/ref.h"

class Animator;
class Component;
class GameObject;
class LevelAds;
class LevelReferences;
class vControlAIMelee;
struct PowerInfo;
struct vCameraState;

class LevelPowers {
 public:
  LevelPowers(Component& host, LevelReferences& refs, LevelAds& ads) : host_(host), refs_(refs), ads_(ads) {}

  PowerSet powerSet;             // the powers' state
  Ref<Animator> playerAnimator;  // the hero's, for the power pose; set at level start

  bool PlayerJumped() const { return powerSet.playerJumped; }  // in a power jump: jump damage on
  void SetPlayerJumped(bool value) { powerSet.playerJumped = value; }

  void FixedStep();  // the laser, each physics step
  void AttackFire(bool check);
  void StartBeam();
  void StopBeam();
  void ShowHulk();
  void PlayHulk();
  void StopHulk();
  Coroutine DisableHulk();
  void ShowTears();
  void PlayTears();
  Coroutine DisableTears();
  void ShowJumpCamera();
  Coroutine DecreaseJumpCameraFOV(float time);
  // While the hero is in a power jump every listed enemy dies; otherwise the list is emptied.
  void JumpDamageEffect(std::vector<Ref<vControlAIMelee>>* list);
  void HighJumpLanded();  // a hard landing ends the high jump and its damage
  void EnableRotationCamera();
  void DisableRotationCamera();

 private:
  void SetPose(bool on, const Ref<GameObject>& particles);
  void StartTimedPower(const PowerInfo& power, Coroutine sequence, const Ref<GameObject>& badge);
  vCameraState* JumpCameraState(const char* caller);  // the orbit camera's first state, or none
  void SwitchToRotationCamera(bool rotation);

  Component& host_;  // runs the timed powers; the laser's line starts at its object
  LevelReferences& refs_;
  LevelAds& ads_;
};
