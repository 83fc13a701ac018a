#pragma once
// The powers the level runs, as the player's components and the modes reach them: a power jump's
// landing damage, the rocket's block, the ground-smash pose and the camera that circles the hero.
// A gameplay scene offers it as a scene service (Component::Service<HeroPowers>()).
#include <vector>

#include "platform/engine/ref.h"

class vControlAIMelee;

class HeroPowers {
 public:
  // A power jump came down on a road: while it is in the air every listed enemy dies; otherwise
  // the list is emptied. No list does nothing.
  virtual void JumpDamageEffect(std::vector<Ref<vControlAIMelee>>* list) = 0;
  virtual void HighJumpLanded() = 0;  // a hard landing ends the high jump and its damage
  virtual bool IsRocketBlocked() const = 0;  // a rocket hit has not yet cleared its ad block
  virtual void RocketLanded() = 0;
  virtual void PlayHulk() = 0;
  virtual void StopHulk() = 0;
  virtual void EnableRotationCamera() = 0;  // the camera circles the hero

 protected:
  HeroPowers() = default;
  ~HeroPowers() = default;
  HeroPowers(const HeroPowers&) = delete;
  HeroPowers& operator=(const HeroPowers&) = delete;
};
