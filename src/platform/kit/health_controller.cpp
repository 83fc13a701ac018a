/*
 * Keeps a character's health within 0 and maxHealth while hits, direct sets and recovery over time
 * change it. A hit passes the ignore window and the current world's damage rule before it costs
 * health, and its events run in the middle of that step, so handlers see health before and after.
 * Hits and direct sets both end in the death check; recovery stops once isDead is set.
 */
#include "platform/kit/health_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/operations.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/log/debug.h"

namespace {
// The inner max keeps the upper bound from dropping below 0, which std::clamp requires; with
// maxHealth 100, 130 becomes 100.
float Clamped(float value, int maxHealth) { return std::clamp(value, 0.0f, std::max(0.0f, static_cast<float>(maxHealth))); }

struct WorldDamageRule {
  vHealthController::DamageRule rule;
};

vHealthController::DamageRule& Rule() { return World::Current().Part<WorldDamageRule>().rule; }
}  // namespace

void vHealthController::SetDamageRule(DamageRule rule) { Rule() = std::move(rule); }

// Health set to 30 through ChangeHealth before this runs stays 30; a plain write to currentHealth
// is overwritten while fillHealthOnStart is on.
void vHealthController::Start() {
  if (fillHealthOnStart && !healthSet_) currentHealth = static_cast<float>(maxHealth);
  currentHealth = Clamped(currentHealth, maxHealth);
}

void vHealthController::ChangeHealth(float value) {
  if (!std::isfinite(value)) {
    Debug::LogWarning("vHealthController on " + gameObject()->Path() + ": health " + std::to_string(value) +
                      " is not a number; health stays " + std::to_string(currentHealth));
    return;
  }
  healthSet_ = true;
  currentHealth = Clamped(value, maxHealth);
  CheckHealth();
}

void vHealthController::TakeDamage(const vDamage& damage) {
  if (!std::isfinite(damage.damageValue)) {
    Debug::LogWarning("vHealthController on " + gameObject()->Path() + ": a hit of " +
                      std::to_string(damage.damageValue) + " is not a number; it is ignored");
    return;
  }
  if (ignoresHits()) return;
  const DamageRule& rule = Rule();
  const float value = rule ? rule(*this, damage.damageValue) : damage.damageValue;
  // Written as a negation so that a NaN from the rule is dropped too; a result of 0 goes on and
  // restarts the recovery delay.
  if (!(value >= 0)) return;  // the game's rule (or a negative hit) lets nothing through
  onStartReceiveDamage.Invoke(damage);
  recoveryDelayLeft_ = healthRecoveryDelay;
  if (currentHealth > 0 && !isImmortal) {
    healthSet_ = true;
    currentHealth = Clamped(currentHealth - value, maxHealth);
  }
  // Tests the hit's own damage, not the rule's result: a hit of 25 that the rule cuts to 0 still
  // raises this event.
  if (damage.damageValue > 0) onReceiveDamage.Invoke(damage);
  CheckHealth();
}

bool vHealthController::ignoresHits() const { return Time::time < hitsIgnoredUntil_; }

void vHealthController::CheckHealth() {
  if (isDead || currentHealth > 0) return;
  // Set before the event, so a handler that changes health again cannot raise onDead a second
  // time.
  isDead = true;
  onDead.Invoke(gameObject());
}

void vHealthController::Update() {
  if (isDead || healthRecovery <= 0 || currentHealth >= static_cast<float>(maxHealth)) return;
  if (recoveryDelayLeft_ > 0) {
    recoveryDelayLeft_ -= Time::deltaTime;
    return;
  }
  currentHealth = Clamped(currentHealth + healthRecovery * Time::deltaTime, maxHealth);
}

void vHealthController::RegisterOperations() {
  Operations::Add("ChangeHealth", &vHealthController::ChangeHealth);
}
