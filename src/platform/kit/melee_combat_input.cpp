/*
 * Turns an attack press into one swing that can hit several enemies. Attack collects the tagged
 * objects into struck_, turns the owner toward the nearest suitable one, then damages each living
 * one that InFront accepts and pushes back the survivors. The order matters: TurnToNearest reads
 * the collected list, and InFront reads the facing it leaves.
 */
#include "platform/kit/melee_combat_input.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/tagged_objects.h"
#include "platform/navigation/nav_mesh_agent.h"

void vMeleeCombatInput::Update() {
  if (Input::GetKeyDown(attackKey)) Attack();
}

bool vMeleeCombatInput::InFront(const GameObject& candidate) const {
  Vector3 offset = candidate.transform()->position() - transform()->position();
  // Height counts toward the reach but not toward the angle, which is measured after y is dropped.
  if (glm::length(offset) > attackReach) return false;
  offset.y = 0;
  if (glm::length(offset) < 1e-3f) return true;  // standing inside the owner
  Vector3 facing = transform()->forward();
  facing.y = 0;
  if (glm::length(facing) < 1e-3f) return true;
  const float cosine = glm::dot(glm::normalize(offset), glm::normalize(facing));
  // The angle applies to each side of the facing: 60 gives a cosine of 0.5 and covers 120 degrees
  // in all.
  return cosine >= std::cos(glm::radians(attackAngle));
}

// A swing aimed where the player roughly looks goes to the enemy there, as players of such games expect.
void vMeleeCombatInput::TurnToNearest() {
  Vector3 facing = transform()->forward();
  facing.y = 0;
  const bool faces = glm::length(facing) > 1e-3f;
  const float minimumCosine = std::cos(glm::radians(turnAngle));
  // Starts at the reach, so one comparison both limits the distance and keeps the closest so far.
  float nearest = turnReach;
  Vector3 toNearest(0);
  for (const GameObject* candidate : struck_) {
    const vHealthController* health = candidate->GetComponent<vHealthController>();
    if (health == nullptr || health->isDead) continue;
    Vector3 offset = candidate->transform()->position() - transform()->position();
    offset.y = 0;
    const float distance = glm::length(offset);
    if (distance < 1e-3f || distance >= nearest) continue;
    if (faces && glm::dot(offset / distance, glm::normalize(facing)) < minimumCosine) continue;
    nearest = distance;
    toNearest = offset;
  }
  // Still zero when nobody qualified; the owner then keeps its facing.
  if (glm::length(toNearest) > 0) transform()->SetRotation(LookRotation(toNearest));
}

void vMeleeCombatInput::KnockBack(GameObject& enemy) const {
  auto* agent = enemy.GetComponent<NavMeshAgent>();
  if (agent == nullptr || !agent->isActiveAndEnabled() || knockBack <= 0) return;
  Vector3 away = enemy.transform()->position() - transform()->position();
  away.y = 0;
  if (glm::length(away) < 1e-3f) return;
  // Moves the enemy at once along the flat line from the owner: one 2 metres away with a knockBack
  // of 1 ends up 3 metres away.
  agent->Warp(enemy.transform()->position() + glm::normalize(away) * knockBack);
}

void vMeleeCombatInput::Attack() {
  // Checked here rather than in Update, so an attack called by name obeys the cooldown too.
  if (!isActiveAndEnabled() || Time::time < nextAttackTime_) return;
  nextAttackTime_ = Time::time + attackCooldown;
  lastSwingTime_ = Time::time;
  // Gather first: a death handler may create or destroy objects while the hits land.
  struck_.clear();
  CollectTagged(targetTag, struck_);
  TurnToNearest();
  for (GameObject* candidate : struck_) {
    if (!InFront(*candidate)) continue;
    vHealthController* health = candidate->GetComponent<vHealthController>();
    if (health == nullptr || health->isDead) continue;
    // Damage listeners may destroy the enemy, so this reference is tested before health is read
    // again.
    const Ref<GameObject> struck(candidate);
    health->TakeDamage(vDamage{attackDamage, gameObject()});
    if (struck && !health->isDead) KnockBack(*candidate);
  }
}

void vMeleeCombatInput::RegisterOperations() {
  Operations::Add("Attack", &vMeleeCombatInput::Attack);
}
