#pragma once
// The player's melee attack: a key (or the attack button's operation) first turns the owner to the
// nearest live enemy within turnReach in any direction (of two about as near, the one nearer the
// main camera's view), then strikes every live enemy in front within reach through its damage step; a living enemy that walks on the navigation mesh is
// pushed back a little by the hit. Disabled, it does nothing (the rocket switches it
// off while it fires).
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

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
  float turnReach = 4;          // metres: an enemy this near, in any direction, is turned to
  float turnTie = 0.5f;         // metres: two enemies nearer to each other's distance than this are equally near
  float knockBack = 0.6f;       // metres a hit pushes a living enemy back along the navigation mesh

  double lastSwingTime() const { return lastSwingTime_; }  // scaled time of the last strike; negative: none

  void Attack();
  // When the last strike landed (scaled seconds), for the figure's punch.
  double lastStrikeTime() const { return nextAttackTime_ - attackCooldown; }
  void Update() override;

 private:
  bool InFront(const GameObject& candidate) const;
  void TurnToNearest();
  std::optional<Vector3> TurnOffset(const GameObject& candidate) const;
  void KnockBack(GameObject& enemy) const;

  double nextAttackTime_ = 0;
  double lastSwingTime_ = -1;
  std::vector<GameObject*> struck_;  // reused: targets are gathered first, then hit
};
