#pragma once
// The player's melee attack: a key (or the attack button's operation) strikes every live enemy
// in front within reach through its damage step. Disabled, it does nothing (the rocket switches it
// off while it fires).
#include <string>
#include <vector>

#include "platform/engine/component.h"

class GameObject;

class vMeleeCombatInput final : public Component {
  COMPONENT(vMeleeCombatInput)
 public:
  std::string attackKey = "F";
  std::string targetTag = "Enemy";
  float attackReach = 2.2f;     // metres from the owner
  float attackAngle = 70;       // degrees either side of the owner's facing
  float attackDamage = 25;
  float attackCooldown = 0.4f;  // seconds of scaled time between two strikes

  void Attack();
  // When the last strike landed (scaled seconds), for the figure's punch.
  double lastStrikeTime() const { return nextAttackTime_ - attackCooldown; }
  void Update() override;

 private:
  bool InFront(const GameObject& candidate) const;

  double nextAttackTime_ = 0;
  std::vector<GameObject*> struck_;  // reused: targets are gathered first, then hit
};
