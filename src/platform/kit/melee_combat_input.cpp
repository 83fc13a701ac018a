/*
 * Turns a key press or a named operation into one melee strike on all tagged enemies in front of
 * the owner. Attack gathers the candidates into struck_, turns the owner toward one of them, and
 * only then tests who stands in front, so the turn decides who is hit. Damage goes through each
 * enemy's health component, and survivors are pushed away.
 */
#include "platform/kit/melee_combat_input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/input/touch_input.h"
#include "platform/kit/health_controller.h"
#include "platform/kit/tagged_objects.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/render/camera.h"

void vMeleeCombatInput::Update() {
  if (Input::GetKeyDown(attackKey)) Attack();
}

// Reach counts height difference, but the angle is measured flat. At attackAngle 70 the cosine
// must be at least about 0.34: an enemy 60 degrees off (0.5) is hit, one 80 degrees off (0.17) is
// not.
bool vMeleeCombatInput::InFront(const GameObject& candidate) const {
  Vector3 offset = candidate.transform()->position() - transform()->position();
  if (glm::length(offset) > attackReach) return false;
  offset.y = 0;
  if (glm::length(offset) < 1e-3f) return true;  // standing inside the owner
  Vector3 facing = transform()->forward();
  facing.y = 0;
  if (glm::length(facing) < 1e-3f) return true;
  const float cosine = glm::dot(glm::normalize(offset), glm::normalize(facing));
  return cosine >= std::cos(glm::radians(attackAngle));
}

// A strike goes to the enemy at hand wherever it stands, as players of such games expect: one
// behind the hero is not left to strike freely. Of two about as near, the one the player sees.
void vMeleeCombatInput::TurnToNearest() {
  // The smallest distance must be known before ties are judged, hence two passes. With turnTie 0.5
  // and enemies at 2, 2.4 and 3 metres, the third drops out and the view decides between the first
  // two.
  float nearest = turnReach;
  for (const GameObject* candidate : struck_) {
    if (const auto offset = TurnOffset(*candidate)) nearest = std::min(nearest, glm::length(*offset));
  }
  const Camera* camera = Camera::main();
  Vector3 view = camera != nullptr ? camera->transform()->forward() : transform()->forward();
  view.y = 0;
  // A view straight up or down has no flat direction; the zero vector then scores every candidate
  // 0 and the first one near enough wins.
  view = glm::length(view) > 1e-3f ? glm::normalize(view) : Vector3(0);
  float bestFacing = -2;
  Vector3 toBest(0);
  for (const GameObject* candidate : struck_) {
    const auto offset = TurnOffset(*candidate);
    if (!offset || glm::length(*offset) > nearest + turnTie) continue;
    const float facing = glm::dot(glm::normalize(*offset), view);
    if (facing <= bestFacing) continue;
    bestFacing = facing;
    toBest = *offset;
  }
  if (glm::length(toBest) > 0) transform()->SetRotation(LookRotation(toBest));
}

// The flat way to a live candidate within turnReach, or none.
std::optional<Vector3> vMeleeCombatInput::TurnOffset(const GameObject& candidate) const {
  const vHealthController* health = candidate.GetComponent<vHealthController>();
  if (health == nullptr || health->isDead) return std::nullopt;
  Vector3 offset = candidate.transform()->position() - transform()->position();
  offset.y = 0;
  const float distance = glm::length(offset);
  if (distance < 1e-3f || distance > turnReach) return std::nullopt;
  return offset;
}

// The push is flat, and an enemy on the owner's spot is left alone, since a zero offset has no
// direction to normalize.
void vMeleeCombatInput::KnockBack(GameObject& enemy) const {
  auto* agent = enemy.GetComponent<NavMeshAgent>();
  if (agent == nullptr || !agent->isActiveAndEnabled() || knockBack <= 0) return;
  Vector3 away = enemy.transform()->position() - transform()->position();
  away.y = 0;
  if (glm::length(away) < 1e-3f) return;
  agent->Warp(enemy.transform()->position() + glm::normalize(away) * knockBack);
}

void vMeleeCombatInput::Attack() {
  // The operation can call this without Update, so the enabled check belongs here. The cooldown
  // starts even when the swing hits nobody.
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
    // Damage handlers may destroy the enemy, so this reference is tested before its health is read
    // again.
    const Ref<GameObject> struck(candidate);
    health->TakeDamage(vDamage{attackDamage, gameObject()});
    if (struck && !health->isDead) KnockBack(*candidate);
  }
}

void vMeleeCombatInput::RegisterOperations() {
  Operations::Add("Attack", &vMeleeCombatInput::Attack);
}
