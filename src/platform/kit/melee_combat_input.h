#pragma once
// The player's melee attack: a key (or the attack button's operation) first turns the owner to the
// nearest live enemy in front (within turnReach and turnAngle), then strikes every live enemy in
// front within reach through its damage step; a living enemy that walks on the navigation mesh is
// pushed back a little by the hit. Disabled, it does nothing (the rocket switches it
// off while it fires).
#include <string>
#include <vector>

#include "platform/engine/component.h"

class GameObject;

class vMeleeCombatInput final : public Component {
  COMPONENT(vMeleeCombatInput)
 public:
  static void RegisterOperations();  // what scenes bind and scripts call, by name
  std::string attackKey = "F";
  std::string targetTag = "Enemy";
  float attackReach = 2.2f;     // metres from the owner
  float attackAngle = 70;       // degrees either side of the owner's facing
  float attackDamage = 25;
  float attackCooldown = 0.4f;  // seconds of scaled time between two strikes
  float turnReach = 4;          // metres: an enemy this near, roughly in front, is turned to
  float turnAngle = 100;        // degrees either side of the facing that count as roughly in front
  float knockBack = 0.6f;       // metres a hit pushes a living enemy back along the navigation mesh

  double lastSwingTime() const { return lastSwingTime_; }  // scaled time of the last strike; negative: none

  void Attack();
  // When the last strike landed (scaled seconds), for the figure's punch.
  double lastStrikeTime() const { return nextAttackTime_ - attackCooldown; }
  void Update() override;

 private:
  bool InFront(const GameObject& candidate) const;
  void TurnToNearest();
  void KnockBack(GameObject& enemy) const;

  double nextAttackTime_ = 0;
  double lastSwingTime_ = -1;
  std::vector<GameObject*> struck_;  // reused: targets are gathered first, then hit
};
